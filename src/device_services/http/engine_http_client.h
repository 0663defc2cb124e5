#pragma once

#include "device_services/http/http.h"

namespace Http {

/// The client over the engine's web requests, whose time-out is the only one. Make it with
/// `std::make_shared`. A URL that begins with "/" lies below the endpoint, any other is taken as it is, and
/// an empty one is an `ArgumentError`.
class EngineHttpClient : public IHttpClient, public std::enable_shared_from_this<EngineHttpClient> {
public:
    explicit EngineHttpClient(std::string_view endpoint);

    /// Without trailing slashes.
    const std::string& Endpoint() const { return _endpoint; }

    TextMap& Headers() override { return _headers; }
    std::shared_ptr<IHttpGetRequest> Get(const std::string& url) override;
    std::shared_ptr<IHttpPostRequest> Post(const std::string& url, std::string postData = {}) override;
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                           std::string outputPath) override;

private:
    std::string CompleteUrl(const std::string& url) const;

    std::string _endpoint;
    TextMap _headers;
};

}  // namespace Http
