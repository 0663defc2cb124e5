#include "device_services/http/engine_http_client.h"

#include "base/files.h"
#include "base/task.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace Http {

namespace {

using Base::CancellationToken;
using Engine::WebRequest;

std::string PercentEncoded(std::string_view text) {
    constexpr std::string_view UNRESERVED =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text) {
        if (UNRESERVED.find(byte) != std::string_view::npos) {
            encoded += byte;
        } else {
            encoded += Base::Format("%{0:X2}", static_cast<std::uint8_t>(byte));
        }
    }
    return encoded;
}

std::string BuildUrl(std::string url, const TextMap& parameters) {
    char separator = '?';
    for (const auto& [key, value] : parameters) {
        // Escaped, as a space or '&' in a key or value would break the query or change its meaning.
        url += std::exchange(separator, '&') + PercentEncoded(key) + '=' + PercentEncoded(value);
    }
    return url;
}

/// Ends when the request does, or, cancelled, aborts it.
Base::Task<> SendWebRequestAsync(std::shared_ptr<WebRequest> request, CancellationToken token) {
    const Base::CompletionSource<> ended;
    request->Completed.Add([ended] { ended.TrySetResult(); });
    // The token may be cancelled on any thread; the request is aborted here, on the main one.
    const Base::Action cancel = [ended] { ended.TrySetCanceled(); };
    token.Register(cancel);
    request->Send();
    try {
        const Base::Task<> end = ended.GetTask();
        co_await end;
    } catch (...) {
        token.Unregister(cancel);
        request->Abort();
        throw;
    }
    token.Unregister(cancel);
    if (request->IsNetworkError()) {
        Engine::Log::Error("Network exception");
    }
}

/// Only a 200 with a body carries the whole file: a 204 or an empty 200 has none, a 206 a piece of one, and
/// the body of a redirect that was not followed, or of an error, is a page about the answer.
bool KeepsDownload(const WebRequest& finished, const std::string& body) {
    return finished.ResponseCode() == HttpResponseCode::Ok && Base::Files::Exists(body) &&
           Base::Files::Size(body) > 0;
}

/// Where a download grows, beside its destination, so that a failed one costs no good copy.
class PartialFile {
public:
    explicit PartialFile(const std::string& destination)
        : _path(Base::Files::UnfinishedSibling(destination)) {}
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    ~PartialFile() {
        Engine::Log::Guard([this] { Base::Files::Delete(_path); });
    }

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

template <class Interface>
class HttpResponse : public Interface {
public:
    explicit HttpResponse(const WebRequest& finished) : HttpResponse(finished, finished.ResponseCode()) {}

    HttpResponse(const WebRequest& finished, int code) : _code(code) {
        for (const auto& [name, value] : finished.ResponseHeaders()) {
            _headers.Set(name, Base::EqualsIgnoringCase(name, "ETag") ? Detail::StoredETag(value) : value);
        }
    }

    int ResponseCode() const override { return _code; }
    const TextMap& Headers() const override { return _headers; }

private:
    int _code;
    TextMap _headers;
};

template <class Interface>
class HttpTextResponse : public HttpResponse<Interface> {
public:
    explicit HttpTextResponse(const WebRequest& finished)
        : HttpResponse<Interface>(finished), _body(finished.IsNetworkError() ? "" : finished.Text()) {}

    const std::string& Body() const override { return _body; }

private:
    std::string _body;
};

class HttpDownloadFileResponse : public HttpResponse<IHttpDownloadFileResponse> {
public:
    HttpDownloadFileResponse(const WebRequest& finished, int code, std::string outputPath)
        : HttpResponse(finished, code), _outputPath(std::move(outputPath)) {}

    const std::string& OutputPath() const override { return _outputPath; }

private:
    std::string _outputPath;
};

template <class Response>
Base::Task<std::shared_ptr<Response>> FetchText(std::shared_ptr<WebRequest> request,
                                                CancellationToken token) {
    const Base::Task<> send = SendWebRequestAsync(request, token);
    co_await send;
    co_return std::make_shared<HttpTextResponse<Response>>(*request);
}

Base::Task<std::shared_ptr<IHttpDownloadFileResponse>> FetchFile(std::shared_ptr<WebRequest> request,
                                                                 std::string outputPath,
                                                                 CancellationToken token) {
    const PartialFile partial(outputPath);
    request->downloadFile = partial.Path();
    const Base::Task<> send = SendWebRequestAsync(request, token);
    co_await send;
    int code = request->ResponseCode();
    if (KeepsDownload(*request, partial.Path())) {
        Base::Files::MoveOver(partial.Path(), outputPath);
    } else if (code == HttpResponseCode::Ok) {
        // A success that brought nothing must not pass for a fresh copy of the file.
        Engine::Log::Warning("The download for " + outputPath + " came without a body; the file is kept.");
        code = WebRequest::NO_RESPONSE;
    }
    co_return std::make_shared<HttpDownloadFileResponse>(*request, code, outputPath);
}

template <class Interface>
class HttpRequest : public Interface {
public:
    // The headers are copied, so a header set on one request does not stay on every later one.
    HttpRequest(std::shared_ptr<EngineHttpClient> client, std::string url)
        : _httpClient(client),
          _headers(client->Headers()),
          _url(std::move(url)),
          _deadlineSeconds(client->DeadlineSeconds()) {}

    IHttpClient& HttpClient() const override { return *_httpClient; }
    TextMap& Headers() override { return _headers; }
    TextMap& Parameters() override { return _parameters; }
    const std::string& Url() const override { return _url; }

protected:
    std::shared_ptr<WebRequest> MakeWebRequest() const {
        const auto request = std::make_shared<WebRequest>(BuildUrl(_url, _parameters));
        request->headers = _headers.Entries();
        request->deadlineSeconds = _deadlineSeconds;
        return request;
    }

private:
    std::shared_ptr<IHttpClient> _httpClient;
    TextMap _headers;
    TextMap _parameters;
    std::string _url;
    int _deadlineSeconds;
};

class HttpGetRequest : public HttpRequest<IHttpGetRequest> {
public:
    using HttpRequest::HttpRequest;

    Base::Task<std::shared_ptr<Response>> SendAsync(CancellationToken token) override {
        return FetchText<Response>(MakeWebRequest(), token);
    }
};

class HttpPostRequest : public HttpRequest<IHttpPostRequest> {
public:
    HttpPostRequest(std::shared_ptr<EngineHttpClient> client, std::string url, std::string postData)
        : HttpRequest(std::move(client), std::move(url)), _postData(std::move(postData)) {}

    const std::string& PostData() const override { return _postData; }
    void SetPostData(std::string postData) override { _postData = std::move(postData); }

    Base::Task<std::shared_ptr<Response>> SendAsync(CancellationToken token) override {
        const auto request = MakeWebRequest();
        request->method = "POST";
        request->body = Base::ToBytes(_postData);
        if (!Headers().Find("Content-Type")) {
            request->headers.emplace_back("Content-Type", "application/json");
        }
        return FetchText<Response>(request, token);
    }

private:
    std::string _postData;
};

class HttpDownloadFileRequest : public HttpRequest<IHttpDownloadFileRequest> {
public:
    HttpDownloadFileRequest(std::shared_ptr<EngineHttpClient> client, std::string url, std::string outputPath)
        : HttpRequest(std::move(client), std::move(url)), _outputPath(std::move(outputPath)) {}

    const std::string& OutputPath() const override { return _outputPath; }

    Base::Task<std::shared_ptr<Response>> SendAsync(CancellationToken token) override {
        return FetchFile(MakeWebRequest(), _outputPath, token);
    }

private:
    std::string _outputPath;
};

}  // namespace

EngineHttpClient::EngineHttpClient(std::string_view endpoint) : _endpoint(Base::TrimEnd(endpoint, "/")) {}

std::shared_ptr<IHttpGetRequest> EngineHttpClient::Get(const std::string& url) {
    return std::make_shared<HttpGetRequest>(shared_from_this(), CompleteUrl(url));
}

std::shared_ptr<IHttpPostRequest> EngineHttpClient::Post(const std::string& url, std::string postData) {
    return std::make_shared<HttpPostRequest>(shared_from_this(), CompleteUrl(url), std::move(postData));
}

std::shared_ptr<IHttpDownloadFileRequest> EngineHttpClient::DownloadFile(const std::string& url,
                                                                         std::string outputPath) {
    return std::make_shared<HttpDownloadFileRequest>(shared_from_this(), CompleteUrl(url),
                                                     std::move(outputPath));
}

std::string EngineHttpClient::CompleteUrl(const std::string& url) const {
    if (url.empty()) {
        throw Base::ArgumentError("The URL is empty.", "url");
    }
    return url.front() == '/' ? _endpoint + url : url;
}

}  // namespace Http
