#include "device_services/http/downloading_queue.h"

#include "device_services/http/policies.h"

namespace Http {

namespace {

DownloadFileResponse OutcomeOf(const IHttpDownloadFileResponse& response) {
    const int code = response.ResponseCode();
    switch (code) {
        case HttpResponseCode::Ok:
            return {code, response.OutputPath(), response.ETag()};
        case HttpResponseCode::NotModified:
            return {code, std::nullopt, response.ETag()};
        default:
            return {code, std::nullopt, std::nullopt};
    }
}

}  // namespace

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, OptionalText eTag,
                                         Base::CancellationToken cancellationToken)
    : _url(std::move(url)),
      _path(std::move(path)),
      _eTag(std::move(eTag)),
      _token(std::move(cancellationToken)) {
    _token.Register([completion = _completion] { completion.TrySetCanceled(); });
}

void DownloadingQueue::Enqueue(DownloadFileRequest request) {
    _queue.push_back(std::move(request));
    if (!_inProgress) {
        ExecuteAsync(_executionToken).Forget();
    }
}

Base::Task<> DownloadingQueue::ExecuteAsync(Base::CancellationToken token) {
    const auto keepAlive = shared_from_this();
    _inProgress = true;
    while (!_queue.empty() && !token.IsCancellationRequested()) {
        const DownloadFileRequest request = std::move(_queue.front());
        _queue.pop_front();
        const Base::Task<> download = Download(request, token);
        co_await download;
    }
    for (const DownloadFileRequest& request : _queue) {
        request.TrySetCanceled();
    }
    _queue.clear();
    _inProgress = false;
}

Base::Task<> DownloadingQueue::Download(DownloadFileRequest request, Base::CancellationToken token) {
    try {
        const auto download =
            IfNonMatch(_httpClient->DownloadFile(request.Url(), request.Path()), request.ETag());
        const auto send = AddUniformRepeater(download)->SendAsync(token);
        const auto response = co_await send;
        request.TrySetResult(OutcomeOf(*response));
    } catch (const Base::OperationCanceledError&) {
        request.TrySetCanceled();
    } catch (...) {
        request.TrySetException(std::current_exception());
    }
}

}  // namespace Http
