/*
 * Takes a request from sending to one completion, whether its bytes come from a transport or from
 * a local file. `Send` runs `Begin`, which reads a local file at once, starts a read in the pool,
 * or hands the request to the transport; a `Base::Error` thrown there becomes a failed request.
 * Bytes go either to the download file or to the body in memory, under one size limit. Success and
 * failure both end in `Finish`, which stops the transfer before it touches what the transfer
 * writes into, and raises `Completed` last.
 */
#include "engine/net/web_request.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/streams.h"
#include "base/task.h"
#include "base/text.h"

namespace Engine {

namespace {

constexpr int HTTP_OK = 200;
constexpr int FIRST_ERROR_CODE = 400;

bool HasScheme(std::string_view url, std::string_view scheme) {
    return Base::EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
}

std::string CountOf(std::size_t count) {
    return std::to_string(count) + " bytes";
}

}  // namespace

/// Reads a local file in the pool, and hands it to the request in a frame, unless it has been abandoned.
class WebRequest::LocalRead final : public IWebTransport::Transfer {
public:
    // The pool task and its continuation share the outcome and the flag through shared pointers,
    // so both may outlive this object. The request is held by plain reference, and is touched only
    // while the flag is still true.
    LocalRead(WebRequest& request, std::string path) {
        struct Outcome {
            Base::Bytes bytes;
            std::string failure;
        };
        const auto outcome = std::make_shared<Outcome>();
        const Base::Task<> read = Base::RunInPool([outcome, path = std::move(path)] {
            try {
                outcome->bytes = Base::Files::ReadRegularFile(path, LARGEST_BODY);
            } catch (const std::exception& error) {
                outcome->failure = error.what();
            }
        });
        read.ContinueWith([outcome, &request, isWanted = _isWanted] {
            if (*isWanted) {
                request.TakeLocal(std::move(outcome->bytes), std::move(outcome->failure));
            } else {
                WebBody::DropInPool(std::move(outcome->bytes));
            }
        });
    }

    // The read itself runs on; clearing the flag only keeps its result from the request.
    ~LocalRead() override { *_isWanted = false; }

private:
    std::shared_ptr<bool> _isWanted = std::make_shared<bool>(true);
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    const auto request = std::make_shared<WebRequest>(std::move(url));
    request->Send();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetNow(std::string url) {
    const auto request = std::make_shared<WebRequest>(std::move(url));
    request->_readsAtOnce = true;
    request->Send();
    return request;
}

WebRequest::WebRequest(std::string address) : url(std::move(address)) {}

WebRequest::~WebRequest() {
    // The transport's thread writes into the body and the file until its transfer ends, so that ends first.
    _transfer.reset();
    DropData();
}

void WebRequest::Send() {
    if (_isDone || _transfer) {
        throw Base::InvalidOperationError("A web request can be sent only once.");
    }
    std::string failure;
    try {
        Begin();
    } catch (const Base::Error& error) {
        failure = error.what();
    }
    // Done outside the handler, as completing raises `Completed`: a listener's exception is then
    // not taken for a failure to begin. A listener may also destroy the request, so nothing
    // follows.
    if (!failure.empty()) {
        Fail(failure);
    } else if (!_transfer) {
        Finish(HTTP_OK, {});
    }
}

void WebRequest::Begin() {
    if (!downloadFile.empty()) {
        _file = std::make_unique<Base::FileStream>(downloadFile, Base::FileMode::Create);
    }
    for (const std::string_view scheme : {"file://", "jar:file://"}) {
        if (!HasScheme(url, scheme)) {
            continue;
        }
        const std::string path = url.substr(scheme.size());
        if (_readsAtOnce) {
            KeepLocal(Base::Files::ReadRegularFile(path, LARGEST_BODY));
        } else {
            _transfer = std::make_unique<LocalRead>(*this, path);
        }
        return;
    }
    if (_readsAtOnce) {
        throw Base::ArgumentError("Only a local file can be read at once.");
    }
    if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) {
        throw Base::ArgumentError("The address begins with neither http:// nor https://.");
    }
    for (const auto& [name, value] : headers) {
        // A line break would end this header early and make the rest a line of its own.
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            throw Base::ArgumentError("A request header holds a line break.");
        }
    }
    IWebTransport* const transport = Base::Slot<IWebTransport>::Find();
    if (!transport) {
        throw Base::NotSupportedError("There is no network.");
    }
    _transfer = transport->Start(*this);
}

void WebRequest::Abort() {
    Fail("The request was aborted.");
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    for (const auto& [known, value] : _responseHeaders) {
        if (Base::EqualsIgnoringCase(known, name)) {
            return value;
        }
    }
    return std::nullopt;
}

void WebRequest::ExpectLength(std::size_t length) {
    if (length > LARGEST_BODY) {
        throw Base::IoError("The answer's length of " + CountOf(length) + " is more than the " +
                            CountOf(LARGEST_BODY) + " that it may hold.");
    }
    if (!_file) {
        _body.Expect(length);
    }
}

void WebRequest::Receive(Base::ByteView bytes) {
    // Compared by subtraction, as a sum could wrap, while the count never passes the limit here.
    // With 6 bytes left, 6 more pass and 7 throw.
    if (bytes.size() > LARGEST_BODY - _received) {
        throw Base::IoError("The answer is larger than " + CountOf(LARGEST_BODY) + ".");
    }
    if (_file) {
        _file->Write(bytes);
    } else {
        _body.Append(bytes);
    }
    _received += bytes.size();
}

void WebRequest::DropData() {
    _body.DropInPool();
}

Base::Bytes WebRequest::TakeData() {
    return _body.TakeJoined();
}

std::unique_ptr<Base::Stream> WebRequest::TakeFile() {
    return std::move(_file);
}

WebBody WebRequest::TakeBody() {
    return std::move(_body);
}

void WebRequest::KeepBody(WebBody body) {
    _body = std::move(body);
}

void WebRequest::KeepLocal(Base::Bytes bytes) {
    // Both ways out free in the pool whatever is left: a failed `Adopt` leaves the bytes, and once
    // written to the file they are no longer needed.
    try {
        if (_file) {
            Receive(bytes);
        } else {
            _received = bytes.size();
            _body.Adopt(bytes);
        }
    } catch (...) {
        WebBody::DropInPool(std::move(bytes));
        throw;
    }
    WebBody::DropInPool(std::move(bytes));
}

void WebRequest::TakeLocal(Base::Bytes bytes, std::string failure) {
    try {
        if (!failure.empty()) {
            WebBody::DropInPool(std::move(bytes));
            throw Base::IoError(failure);
        }
        KeepLocal(std::move(bytes));
    } catch (const Base::IoError& error) {
        Fail(error.what());
        return;
    }
    Finish(HTTP_OK, {});
}

void WebRequest::Finish(int code, HttpHeaders responseHeaders) {
    if (std::exchange(_isDone, true)) {
        return;
    }
    // For a local read this destroys the object whose continuation may be running at this moment;
    // the continuation uses only what it captured.
    _transfer.reset();
    _code = code;
    _responseHeaders = std::move(responseHeaders);
    // Such an answer still counts as one: a 404 sets the error to "HTTP 404" but keeps its code
    // and body.
    if (code >= FIRST_ERROR_CODE) {
        _error = "HTTP " + std::to_string(code);
    }
    try {
        // The file of a failed answer is worth no wait for the disk.
        if (const auto file = std::move(_file); file && _code != NO_RESPONSE) {
            file->Close();
        }
    } catch (const Base::IoError& error) {
        _code = NO_RESPONSE;
        _error = error.what();
    }
    if (_code == NO_RESPONSE) {
        // A part of an answer passes too easily for the whole, and its room is wanted by others.
        DropData();
    }
    // Moved into a temporary first, so that the event outlives a request which its listener
    // destroys; no member may be used after this.
    std::exchange(Completed, {}).Raise();
}

void WebRequest::Fail(std::string reason) {
    // The first reason stands, and a finished request keeps the error it ended with.
    if (!_isDone && _error.empty()) {
        _error = std::move(reason);
    }
    Finish(NO_RESPONSE, {});
}

}  // namespace Engine
