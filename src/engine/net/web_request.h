#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"

namespace Base {
class Stream;
}

namespace Engine {

class WebRequest;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The platform's HTTP, installed through `Base::Slot`. It reports to the request during a frame.
class IWebTransport {
public:
    /// Destroying a transfer abandons it.
    struct Transfer {
        virtual ~Transfer() = default;
    };

    virtual ~IWebTransport() = default;
    virtual std::unique_ptr<Transfer> Start(WebRequest& request) = 0;
};

/// One HTTP exchange, or the reading of a "file://" or "jar:file://" address, on the main thread. No frame
/// waits for the network. Destroying a request abandons it.
class WebRequest {
public:
    static constexpr int NO_RESPONSE = -1;
    static constexpr int DEFAULT_DEADLINE_SECONDS = 60;

    /// Makes and sends a GET.
    static std::shared_ptr<WebRequest> Get(std::string url);

    explicit WebRequest(std::string address);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Set these before sending.
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    Base::Bytes body;
    /// When not empty, the answer's body goes into this file, whatever the code, and not into memory.
    std::string downloadFile;
    /// For connecting, and for any stall afterwards.
    int timeoutSeconds = 5;
    /// For the whole exchange, from sending to the last byte, so that a server that trickles cannot hold it.
    int deadlineSeconds = DEFAULT_DEADLINE_SECONDS;

    /// A local file is read inside the call, and an address of any other scheme than HTTP fails there.
    void Send();
    /// Ends it as a network error, unless it is done.
    void Abort();

    bool IsDone() const { return _isDone; }
    /// No whole answer came: the code is then `NO_RESPONSE`, also when a body or its gzip stream broke off
    /// after a 200.
    bool IsNetworkError() const { return _isDone && _code == NO_RESPONSE; }
    int ResponseCode() const { return _code; }
    /// Empty unless there was a network error or the code is 400 or more.
    const std::string& Error() const { return _error; }

    /// Empty when no whole answer came.
    const Base::Bytes& Data() const { return _data; }
    std::string Text() const { return {_data.begin(), _data.end()}; }
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }
    /// Ignores case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    /// Raised once, when it becomes done, which may be inside `Send`. A listener may destroy the request.
    Base::Event<> Completed;

    // For the transport.

    /// False when the bytes cannot be kept, and the transfer should end.
    bool Receive(Base::ByteView bytes);
    /// Destroys the transfer.
    void Finish(int code, HttpHeaders responseHeaders);
    void Fail(std::string reason);

private:
    void Begin();

    std::unique_ptr<IWebTransport::Transfer> _transfer;
    std::unique_ptr<Base::Stream> _file;
    Base::Bytes _data;
    HttpHeaders _responseHeaders;
    std::string _error;
    int _code = NO_RESPONSE;
    bool _isDone = false;
};

}  // namespace Engine
