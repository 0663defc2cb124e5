#pragma once

#include "device_services/http/http.h"
#include "engine/net/web_request.h"

namespace Http {

/// The client over the engine's web requests, whose time-outs are the only ones. Make it with
/// `std::make_shared`. A URL that begins with "/" lies below the endpoint, any other is taken as it is, and
/// an empty one is an `ArgumentError`.
class EngineHttpClient : public IHttpClient, public std::enable_shared_from_this<EngineHttpClient> {
public:
    explicit EngineHttpClient(std::string_view endpoint);

    /// Without trailing slashes.
    const std::string& Endpoint() const { return _endpoint; }

    /// For the whole of each answer, given to a request when it is made. An answer still coming then is a
    /// network failure, so that a server that trickles holds nobody for long.
    int DeadlineSeconds() const { return _deadlineSeconds; }
    void SetDeadlineSeconds(int seconds) { _deadlineSeconds = seconds; }

    TextMap& Headers() override { return _headers; }
    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData = {}) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                           std::string outputPath) override;

private:
    std::string CompleteUrl(const std::string& url) const;

    std::string _endpoint;
    TextMap _headers;
    int _deadlineSeconds = Engine::WebRequest::DEFAULT_DEADLINE_SECONDS;
};

}  // namespace Http
