#include "engine/net/web_request.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/streams.h"
#include "base/text.h"

namespace Engine {

namespace {

constexpr int HTTP_OK = 200;
constexpr int FIRST_ERROR_CODE = 400;
/// A larger answer has to go to a file.
constexpr std::size_t LARGEST_BODY = 256 << 20;

bool HasScheme(std::string_view url, std::string_view scheme) {
    return Base::EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    const auto request = std::make_shared<WebRequest>(std::move(url));
    request->Send();
    return request;
}

WebRequest::WebRequest(std::string address) : url(std::move(address)) {}

WebRequest::~WebRequest() = default;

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
        if (HasScheme(url, scheme)) {
            if (!Receive(Base::Files::ReadBytes(url.substr(scheme.size())))) {
                throw Base::IoError(_error);
            }
            return;
        }
    }
    if (!HasScheme(url, "http://") && !HasScheme(url, "https://")) {
        throw Base::ArgumentError("The address begins with neither http:// nor https://.");
    }
    for (const auto& [name, value] : headers) {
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

bool WebRequest::Receive(Base::ByteView bytes) {
    try {
        if (_file) {
            _file->Write(bytes);
        } else if (_data.size() + bytes.size() > LARGEST_BODY) {
            throw Base::IoError("The answer is too large.");
        } else {
            _data.insert(_data.end(), bytes.begin(), bytes.end());
        }
    } catch (const Base::IoError& error) {
        _error = error.what();
    }
    return _error.empty();
}

void WebRequest::Finish(int code, HttpHeaders responseHeaders) {
    if (std::exchange(_isDone, true)) {
        return;
    }
    _transfer.reset();
    _code = code;
    _responseHeaders = std::move(responseHeaders);
    if (code >= FIRST_ERROR_CODE) {
        _error = "HTTP " + std::to_string(code);
    }
    try {
        if (const auto file = std::move(_file)) {
            file->Close();
        }
    } catch (const Base::IoError& error) {
        _code = NO_RESPONSE;
        _error = error.what();
    }
    if (_code == NO_RESPONSE) {
        // A part of an answer passes too easily for the whole.
        _data.clear();
    }
    std::exchange(Completed, {}).Raise();
}

void WebRequest::Fail(std::string reason) {
    if (!_isDone && _error.empty()) {
        _error = std::move(reason);
    }
    Finish(NO_RESPONSE, {});
}

}  // namespace Engine
