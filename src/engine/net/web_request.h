#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"
#include "engine/net/web_body.h"

namespace Base {
class Stream;
}

namespace Engine {

class WebRequest;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The platform's HTTP, installed through `Base::Slot`. It receives off the main thread, and reports to the
/// request during a frame.
class IWebTransport {
public:
    /// Destroying a transfer abandons it.
    struct Transfer {
        virtual ~Transfer() = default;
    };

    virtual ~IWebTransport() = default;
    virtual std::unique_ptr<Transfer> Start(WebRequest& request) = 0;
};

/// One HTTP exchange, or the reading of a "file://" or "jar:file://" address, used on the main thread. No
/// frame waits for the network or the disk. Destroying a request abandons it.
class WebRequest {
public:
    static constexpr int NO_RESPONSE = -1;
    static constexpr int DEFAULT_DEADLINE_SECONDS = 60;
    /// The most that an answer's body, or a local file, may hold, in memory or in a file.
    static constexpr std::size_t LARGEST_BODY = 256 << 20;
    /// The most that the bodies of all requests may hold in memory at once. A body counts all the room that
    /// it holds (see `WebBody`), the whole of a told length as soon as that is told, and the pieces of one of
    /// unknown length twice while they are joined, so that alone it may fill only about half of this. A body
    /// is counted until its request goes or fails, or until it is taken. Its memory is given back off the
    /// main thread then, and to the system when it was large.
    static constexpr std::size_t MOST_HELD_IN_MEMORY = LARGEST_BODY;

    /// Makes and sends a GET.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// For one of the game's own local files that the caller cannot wait a frame for: reads it inside the
    /// call, with the same limits. Any other address fails there.
    static std::shared_ptr<WebRequest> GetNow(std::string url);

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

    /// A local file is read in the pool, and only a regular one; an address of any other scheme than HTTP
    /// fails inside the call.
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
    const Base::Bytes& Data() const { return _body.Joined(); }
    /// Moves the body out, so that its one copy can be handed on; it then no longer counts against
    /// `MOST_HELD_IN_MEMORY`, and is the caller's to free.
    Base::Bytes TakeData();
    std::string Text() const { return {Data().begin(), Data().end()}; }
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }
    /// Ignores case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    /// Raised once, when it becomes done, which may be inside `Send`. A listener may destroy the request.
    Base::Event<> Completed;

    // For the transport.

    /// On the transport's own thread, before the first `Receive`, when the body's length is known: a body
    /// kept in memory then takes its room at once, and never moves. A `Base::IoError` when there is no such
    /// room.
    void ExpectLength(std::size_t length);
    /// On the transport's own thread, while the request is not done. A `Base::IoError` when the bytes cannot
    /// be kept, and the transfer should end.
    void Receive(Base::ByteView bytes);
    /// On the transport's own thread, after the last `Receive`: the file that holds the body, if there is
    /// one, for the transport to close (and so write to the disk) or to drop, as either may take a while.
    std::unique_ptr<Base::Stream> TakeFile();
    /// On the transport's own thread, after the last `Receive`: moves the body held in memory out, for the
    /// transport to join (and give back with `KeepBody`) or to drop there rather than in a frame, as either
    /// may take milliseconds.
    WebBody TakeBody();
    /// On the transport's own thread, before `Finish`: the body that `TakeBody` gave, joined.
    void KeepBody(WebBody body);
    /// Destroys the transfer.
    void Finish(int code, HttpHeaders responseHeaders);
    void Fail(std::string reason);

private:
    class LocalRead;

    void Begin();
    void KeepLocal(Base::Bytes bytes);
    void DropData();
    void TakeLocal(Base::Bytes bytes, std::string failure);

    // The transport's thread writes into these while the transfer runs.
    std::unique_ptr<Base::Stream> _file;
    std::size_t _received = 0;
    WebBody _body;

    bool _readsAtOnce = false;
    HttpHeaders _responseHeaders;
    std::string _error;
    int _code = NO_RESPONSE;
    bool _isDone = false;
    /// Declared last, and ended first by the destructor as well, so that nothing it writes into is gone
    /// before it stops.
    std::unique_ptr<IWebTransport::Transfer> _transfer;
};

}  // namespace Engine
