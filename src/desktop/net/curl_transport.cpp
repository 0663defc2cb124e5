#include "desktop/net/curl_transport.h"

#include <curl/curl.h>

#include <array>

#include "base/errors.h"
#include "base/text.h"
#include "desktop/net/gzip_stream.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace Desktop {

namespace {

constexpr long MOST_REDIRECTS = 8;
constexpr long MILLISECONDS_PER_SECOND = 1000;

/// Shared with the transfers, since a request may outlive the transport.
using Multi = std::shared_ptr<CURLM>;

class CurlTransfer final : public Engine::IWebTransport::Transfer {
public:
    CurlTransfer(Multi multi, Engine::WebRequest& request)
        : _multi(std::move(multi)), _request(request), _easy(curl_easy_init()) {
        if (!_easy) {
            throw Base::IoError("The transfer could not be set up.");
        }
        SetLimits();
        SetMessage();
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_ERRORBUFFER, _errorText.data());
        Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(_multi.get(), _easy);
    }

    ~CurlTransfer() override {
        curl_multi_remove_handle(_multi.get(), _easy);
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
    }

    /// Destroys this transfer.
    void Report(CURLcode result) {
        if (result != CURLE_OK) {
            _request.Fail(!_failure.empty() ? _failure
                          : _errorText[0]   ? _errorText.data()
                                            : curl_easy_strerror(result));
            return;
        }
        if (_gzip && !_gzip->IsWhole()) {
            _request.Fail("The gzip body ends before its stream does.");
            return;
        }
        long code = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &code);
        Engine::HttpHeaders headers;
        for (curl_header* header = nullptr;
             (header = curl_easy_nextheader(_easy, CURLH_HEADER, -1, header));) {
            headers.emplace_back(header->name, header->value);
        }
        _request.Finish(static_cast<int>(code), std::move(headers));
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(_easy, option, value);
    }

    void SetLimits() {
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // The library itself withholds "Authorization" when a redirect leads to another host.
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MOST_REDIRECTS);
        Set(CURLOPT_CONNECTTIMEOUT, long{_request.timeoutSeconds});
        Set(CURLOPT_TIMEOUT_MS, long{_request.deadlineSeconds} * MILLISECONDS_PER_SECOND);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, long{_request.timeoutSeconds});
        Set(CURLOPT_NOSIGNAL, 1L);
        // Abandoning a transfer must not wait for a name look-up.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Offers gzip alone, and undoes it here rather than in the library, which takes a body that stops
        // short of its stream's end for a whole one.
        Set(CURLOPT_ACCEPT_ENCODING, "gzip");
        Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    }

    void SetMessage() {
        Set(CURLOPT_URL, _request.url.c_str());
        if (_request.method == "HEAD") {
            Set(CURLOPT_NOBODY, 1L);
        } else if (_request.method != "GET") {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            Set(CURLOPT_COPYPOSTFIELDS, Base::TextOf(_request.body).c_str());
            Set(CURLOPT_CUSTOMREQUEST, _request.method == "POST" ? nullptr : _request.method.c_str());
        }
        _headers = curl_slist_append(_headers, "Expect:");
        for (const auto& [name, value] : _request.headers) {
            _headers = curl_slist_append(_headers, (name + (value.empty() ? ";" : ": " + value)).c_str());
        }
        Set(CURLOPT_HTTPHEADER, _headers);
    }

    /// Called by the library: nothing may unwind through it. Taking fewer bytes than offered stops the
    /// transfer.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer) noexcept {
        try {
            return static_cast<CurlTransfer*>(transfer)->Take(std::string_view(bytes, count)) ? count : 0;
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
            return 0;
        }
    }

    bool Take(Base::ByteView bytes) {
        try {
            // The body's first bytes come after the last answer's headers, redirects' bodies being skipped.
            if (!std::exchange(_isReceiving, true)) {
                ChooseDecoding();
            }
            return _gzip ? _gzip->Write(bytes) : _request.Receive(bytes);
        } catch (const Base::IoError& error) {
            _failure = error.what();
            return false;
        }
    }

    void ChooseDecoding() {
        const std::string encoding = ContentEncoding();
        if (encoding == "gzip" || encoding == "x-gzip") {
            _gzip = std::make_unique<GzipStream>(
                [this](Base::ByteView plain) { return _request.Receive(plain); });
        } else if (!encoding.empty()) {
            throw Base::IoError("The answer is encoded as \"" + encoding + "\", which was not asked for.");
        }
    }

    /// In lower case and without "identity", several joined by ", ".
    std::string ContentEncoding() const {
        std::string encodings;
        curl_header* header = nullptr;
        for (std::size_t index = 0;
             curl_easy_header(_easy, "Content-Encoding", index, CURLH_HEADER, -1, &header) == CURLHE_OK;
             ++index) {
            for (const std::string& part : Base::Split(header->value, ',')) {
                const std::string name = Base::ToLower(Base::Trim(part));
                if (!name.empty() && name != "identity") {
                    encodings += (encodings.empty() ? "" : ", ") + name;
                }
            }
        }
        return encodings;
    }

    Multi _multi;
    Engine::WebRequest& _request;
    CURL* _easy;
    curl_slist* _headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
    bool _isReceiving = false;
    std::unique_ptr<GzipStream> _gzip;
    /// Why this side stopped the transfer, when the library would only say that it was stopped.
    std::string _failure;
};

class CurlTransport final : public Engine::IWebTransport, public Base::Tracked {
public:
    std::unique_ptr<Transfer> Start(Engine::WebRequest& request) override {
        // Set up at the first request: most runs never make one.
        if (!_multi) {
            _multi = Multi(curl_multi_init(), curl_multi_cleanup);
            Engine::OnFramePhase(Engine::FramePhase::Input).Add(this, &CurlTransport::Poll);
        }
        return std::make_unique<CurlTransfer>(_multi, request);
    }

private:
    void Poll() {
        int count = 0;
        curl_multi_perform(_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            Engine::Log::Guard([&] { static_cast<CurlTransfer*>(transfer)->Report(message->data.result); });
        }
    }

    Multi _multi;
};

}  // namespace

void InstallWeb() {
    Base::Slot<Engine::IWebTransport>::Install(std::make_shared<CurlTransport>());
}

}  // namespace Desktop
