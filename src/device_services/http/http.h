#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/task.h"
#include "services/utilities/ordered_map.h"

/// A small asynchronous HTTP client, for the main thread. Clients, requests and policies are held by
/// `std::shared_ptr`, and a send keeps alive whatever it needs.
///
///     const auto request = SetParameter(client->Get("/scores"), "page", 2);
///     const auto send = AddUniformRepeater(request)->SendAsync(token);
///     const auto response = co_await send;
namespace Http {

using TextMap = Modules::General::OrderedMap<std::string>;
using OptionalText = std::optional<std::string>;

namespace HttpResponseCode {
constexpr int Ok = 200;
constexpr int NotModified = 304;
constexpr int BadRequest = 400;
}  // namespace HttpResponseCode

class IHttpResponse {
public:
    virtual ~IHttpResponse() = default;

    /// Negative when no whole answer came.
    virtual int ResponseCode() const = 0;
    virtual const TextMap& Headers() const = 0;
    /// Without its quotes, and with "W/" before a weak one: "W/6b3359bd-c350". A strong one whose text
    /// begins with "W/" keeps its quotes.
    OptionalText ETag() const;
};

class IHttpGetResponse : public IHttpResponse {
public:
    virtual const std::string& Body() const = 0;
};

class IHttpPostResponse : public IHttpResponse {
public:
    virtual const std::string& Body() const = 0;
};

class IHttpDownloadFileResponse : public IHttpResponse {
public:
    /// Whether or not anything was written there.
    virtual const std::string& OutputPath() const = 0;
};

template <class T>
class IHttpOperation {
public:
    using Response = T;

    virtual ~IHttpOperation() = default;

    /// A network failure is a response; a cancellation abandons the transfer and cancels the task.
    virtual Base::Task<std::shared_ptr<T>> SendAsync(Base::CancellationToken token = {}) = 0;
};

/// An operation that wraps another.
template <class T>
class IHttpPolicy : public IHttpOperation<T> {};

class IHttpClient;

template <class T>
class IHttpRequest : public IHttpOperation<T> {
public:
    virtual IHttpClient& HttpClient() const = 0;
    /// Its own, which begin as a copy of the client's.
    virtual TextMap& Headers() = 0;
    /// The query, not yet escaped.
    virtual TextMap& Parameters() = 0;
    /// Without the query.
    virtual const std::string& Url() const = 0;
};

class IHttpGetRequest : public IHttpRequest<IHttpGetResponse> {};

/// Sent as "application/json", unless it has a "Content-Type" header.
class IHttpPostRequest : public IHttpRequest<IHttpPostResponse> {
public:
    virtual const std::string& PostData() const = 0;
    virtual void SetPostData(std::string postData) = 0;
};

/// Replaces the file, in one step, with the body of a whole 200 answer. Every other outcome leaves it as it
/// was.
class IHttpDownloadFileRequest : public IHttpRequest<IHttpDownloadFileResponse> {
public:
    virtual const std::string& OutputPath() const = 0;
};

/// Makes requests; nothing is sent before their `SendAsync`.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual TextMap& Headers() = 0;
    virtual std::shared_ptr<IHttpGetRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData = {}) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                                   std::string outputPath) = 0;
};

namespace Detail {
OptionalText ValueOf(const TextMap& map, std::string_view key);
/// The form in which a response holds an "ETag" header's value.
std::string StoredETag(std::string_view header);
}  // namespace Detail

OptionalText GetHeader(IHttpClient& client, std::string_view key);
void SetHeader(IHttpClient& client, std::string key, std::string value);
void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token);

/// Ignores the key's case, unlike the look-ups of clients and requests.
OptionalText GetHeader(const IHttpResponse& response, std::string_view key);

template <class T>
OptionalText GetHeader(IHttpRequest<T>& request, std::string_view key) {
    return Detail::ValueOf(request.Headers(), key);
}

template <class T>
OptionalText GetParameter(IHttpRequest<T>& request, std::string_view key) {
    return Detail::ValueOf(request.Parameters(), key);
}

// The rest return their request, so that calls nest. An absent value is ignored.

template <class Request>
std::shared_ptr<Request> SetHeader(std::shared_ptr<Request> request, std::string key, OptionalText value) {
    if (value) {
        request->Headers().Set(std::move(key), std::move(*value));
    }
    return request;
}

template <class Request>
std::shared_ptr<Request> SetParameter(std::shared_ptr<Request> request, std::string key, OptionalText value) {
    if (value) {
        request->Parameters().Set(std::move(key), std::move(*value));
    }
    return request;
}

template <class Request>
std::shared_ptr<Request> SetParameter(std::shared_ptr<Request> request, std::string key, int value) {
    return SetParameter(std::move(request), std::move(key), std::to_string(value));
}

/// Takes over the client's present "Authorization" header, if it has one that is not empty.
template <class Request>
std::shared_ptr<Request> UseAuthorizationHeader(std::shared_ptr<Request> request) {
    const std::string authorization = GetHeader(request->HttpClient(), "Authorization").value_or("");
    return authorization.empty() ? request : SetHeader(request, "Authorization", authorization);
}

// Both send the tag as a server would, in quotes and with "W/" before those of a weak one, whether it is
// given in the form that a response holds or with some or all of its quotes.

/// An absent tag is sent as an empty one.
std::shared_ptr<IHttpGetRequest> IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                            const OptionalText& eTag);
/// An absent tag sends nothing.
std::shared_ptr<IHttpDownloadFileRequest> IfNonMatch(std::shared_ptr<IHttpDownloadFileRequest> request,
                                                     const OptionalText& eTag);

}  // namespace Http
