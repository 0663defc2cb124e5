#pragma once

#include <deque>

#include "device_services/http/http.h"

namespace Http {

struct DownloadFileResponse {
    int ResponseCode = 0;
    /// Only after a 200.
    OptionalText Path;
    /// Only after a 200 or a 304.
    OptionalText ETag;
};

/// One file to fetch. Copies share the task, and only its first ending counts.
class DownloadFileRequest {
public:
    /// `eTag` is that of the copy at `path`, if there is one. The token cancels the task at once, but does
    /// not keep the file from being downloaded.
    DownloadFileRequest(std::string url, std::string path, OptionalText eTag = {},
                        Base::CancellationToken cancellationToken = {});

    const std::string& Url() const { return _url; }
    const std::string& Path() const { return _path; }
    const OptionalText& ETag() const { return _eTag; }
    const Base::CancellationToken& CancellationToken() const { return _token; }
    Base::Task<DownloadFileResponse> Task() const { return _completion.GetTask(); }

    void TrySetResult(DownloadFileResponse response) const { _completion.TrySetResult(std::move(response)); }
    void TrySetCanceled() const { _completion.TrySetCanceled(); }
    void TrySetException(std::exception_ptr error) const { _completion.TrySetError(std::move(error)); }

private:
    std::string _url;
    std::string _path;
    OptionalText _eTag;
    Base::CancellationToken _token;
    Base::CompletionSource<DownloadFileResponse> _completion;
};

/// Downloads files one after another, each with a second try after an error code. Make it with
/// `std::make_shared`; it lives until its work is done.
class DownloadingQueue : public std::enable_shared_from_this<DownloadingQueue> {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient) : _httpClient(std::move(httpClient)) {}

    /// Starts an execution unless one is in progress.
    void Enqueue(DownloadFileRequest request);
    /// For later executions. Once it is cancelled, so is every request, until another token is set.
    void SetExecutionCancellationToken(Base::CancellationToken token) { _executionToken = std::move(token); }
    /// Drains the queue. Errors go to the requests' tasks, never to this one.
    Base::Task<> ExecuteAsync(Base::CancellationToken token);

    bool InProgress() const { return _inProgress; }
    void SetInProgress(bool inProgress) { _inProgress = inProgress; }

private:
    Base::Task<> Download(DownloadFileRequest request, Base::CancellationToken token);

    std::shared_ptr<IHttpClient> _httpClient;
    std::deque<DownloadFileRequest> _queue;
    Base::CancellationToken _executionToken;
    bool _inProgress = false;
};

}  // namespace Http
