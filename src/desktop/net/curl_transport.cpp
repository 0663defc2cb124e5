#include "desktop/net/curl_transport.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/streams.h"
#include "base/text.h"
#include "desktop/net/gzip_stream.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace Desktop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long MOST_REDIRECTS = 8;
constexpr long MILLISECONDS_PER_SECOND = 1000;
constexpr int HTTP_OK = 200;
/// For the header lines of every answer of an exchange, redirects and trailers included. The library holds
/// each answer's headers to less on its own, but not the trailers after a chunked body, which it keeps
/// without a limit at several times their bytes.
constexpr std::size_t MOST_HEADER_BYTES = 1 << 20;
/// How long the worker sleeps when nothing happens; a new transfer or a stop wakes it at once.
constexpr int IDLE_MILLISECONDS = 1000;

/// In lower case and without "identity" or "chunked", several joined by ", ".
std::string CodingsOf(CURL* easy, const char* header) {
    std::string codings;
    curl_header* found = nullptr;
    for (std::size_t index = 0; curl_easy_header(easy, header, index, CURLH_HEADER, -1, &found) == CURLHE_OK;
         ++index) {
        for (const std::string& part : Base::Split(found->value, ',')) {
            const std::string name = Base::ToLower(Base::Trim(part));
            if (!name.empty() && name != "identity" && name != "chunked") {
                codings += (codings.empty() ? "" : ", ") + name;
            }
        }
    }
    return codings;
}

/// The body's length as the last answer gives it, if it does: one header or several, each value a run of
/// digits, and all of them the same. Anything else is a `Base::IoError`, as either length could be the lie.
std::optional<std::uint64_t> LengthOf(CURL* easy) {
    std::optional<std::uint64_t> length;
    curl_header* found = nullptr;
    for (std::size_t index = 0;
         curl_easy_header(easy, "Content-Length", index, CURLH_HEADER, -1, &found) == CURLHE_OK; ++index) {
        for (const std::string& part : Base::Split(found->value, ',')) {
            const std::string digits = Base::Trim(part);
            std::uint64_t value = 0;
            const char* const end = digits.data() + digits.size();
            const auto [stop, error] = std::from_chars(digits.data(), end, value);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
                stop != end || error != std::errc()) {
                throw Base::IoError("The answer's length \"" + Base::Trim(found->value) +
                                    "\" is no number of bytes that can be read.");
            }
            if (length && *length != value) {
                throw Base::IoError("The answer gives two lengths, " + std::to_string(*length) + " and " +
                                    std::to_string(value) + " bytes.");
            }
            length = value;
        }
    }
    return length;
}

/// The address and port at either end of a connected socket, as the library writes them.
struct Endpoint {
    std::string address;
    int port = 0;

    bool operator==(const Endpoint&) const = default;
};

Endpoint EndpointOf(int socket, bool isPeer) {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    auto* const generic = reinterpret_cast<sockaddr*>(&storage);
    if ((isPeer ? getpeername(socket, generic, &size) : getsockname(socket, generic, &size)) != 0) {
        return {};
    }
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (storage.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(storage);
        inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
        return {text.data(), ntohs(address.sin_port)};
    }
    if (storage.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(storage);
        inet_ntop(AF_INET6, &address.sin6_addr, text.data(), text.size());
        return {text.data(), ntohs(address.sin6_port)};
    }
    return {};
}

/// The library's connections, which it keeps open to send later requests to the same server. One that
/// carries one exchange at a time must be quiet between its answer and the next request: whatever it sends
/// then is no part of an answer, and would be taken for the next one. Such a connection is never used again.
/// The worker's alone.
class Connections {
public:
    /// Set on each transfer, since the library takes the functions that open and close a connection's
    /// socket from the transfer that opens it.
    void Watch(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Connections::Open);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Connections::Close);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Connections::BeforeRequest);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    }

    /// Once a transfer has ended, while the library still has it: the connection that took its answer, if
    /// the library keeps it.
    void Ended(CURL* easy) {
        curl_socket_t descriptor = CURL_SOCKET_BAD;
        long version = CURL_HTTP_VERSION_NONE;
        curl_easy_getinfo(easy, CURLINFO_ACTIVESOCKET, &descriptor);
        curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
        const auto kept = std::ranges::find(_sockets, descriptor, &Socket::descriptor);
        if (kept != _sockets.end()) {
            // Later versions carry several exchanges at once, and messages of their own between them.
            kept->mustBeQuiet = version == CURL_HTTP_VERSION_1_0 || version == CURL_HTTP_VERSION_1_1;
        }
    }

private:
    struct Socket {
        int descriptor;
        bool mustBeQuiet = false;
    };

    static curl_socket_t Open(void* connections, curlsocktype, curl_sockaddr* address) noexcept {
        const int descriptor = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (descriptor < 0) {
            return CURL_SOCKET_BAD;
        }
        try {
            static_cast<Connections*>(connections)->_sockets.push_back({descriptor});
        } catch (...) {
            close(descriptor);
            return CURL_SOCKET_BAD;
        }
        return descriptor;
    }

    static int Close(void* connections, curl_socket_t descriptor) noexcept {
        std::erase_if(static_cast<Connections*>(connections)->_sockets,
                      [descriptor](const Socket& socket) { return socket.descriptor == descriptor; });
        return close(descriptor);
    }

    /// Once the library has a connection for a request, new or kept, and before it sends the request. A kept
    /// connection that has sent anything since its last answer is shut, so that the library, finding that it
    /// cannot send on it, sends the request on a new one.
    static int BeforeRequest(void* connections, char* remoteAddress, char*, int remotePort,
                             int localPort) noexcept {
        const Endpoint remote{remoteAddress, remotePort};
        for (const Socket& socket : static_cast<Connections*>(connections)->_sockets) {
            if (socket.mustBeQuiet && EndpointOf(socket.descriptor, false).port == localPort &&
                EndpointOf(socket.descriptor, true) == remote) {
                if (HasArrived(socket.descriptor)) {
                    shutdown(socket.descriptor, SHUT_RDWR);
                }
                break;
            }
        }
        return CURL_PREREQFUNC_OK;
    }

    /// Whether the socket holds bytes to read, or its end.
    static bool HasArrived(int descriptor) {
        pollfd waiting{descriptor, POLLIN, 0};
        return poll(&waiting, 1, 0) > 0;
    }

    std::vector<Socket> _sockets;
};

/// One exchange, shared by the request's handle on the main thread and the worker, which receives,
/// inflates and writes it. Only the worker touches the library's handle until the exchange has ended.
class Exchange {
public:
    explicit Exchange(Engine::WebRequest& request)
        : _easy(curl_easy_init()),
          _request(&request),
          _isHead(request.method == "HEAD"),
          _deadline(Clock::now() + std::chrono::seconds(request.deadlineSeconds)) {
        if (!_easy) {
            throw Base::IoError("The transfer could not be set up.");
        }
        SetLimits(request);
        SetMessage(request);
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_ERRORBUFFER, _errorText.data());
        Set(CURLOPT_WRITEFUNCTION, &Exchange::Receive);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Exchange::ReceiveHeader);
        Set(CURLOPT_HEADERDATA, this);
    }

    ~Exchange() {
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
    }

    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    CURL* Easy() const { return _easy; }

    /// On the main thread: once it returns, the request is never touched again.
    void Abandon() {
        const std::lock_guard lock(_lock);
        _request = nullptr;
    }

    /// On the worker, once the library is done with it.
    void Conclude(CURLcode result) {
        try {
            Check(result);
        } catch (const Base::IoError& error) {
            _failure = error.what();
        }
        // The disk's wait, for a whole file or even for dropping a broken one, is the worker's, and so is the
        // body's: joining it or giving it back takes milliseconds, which the main thread must not wait for
        // when it abandons the exchange meanwhile.
        std::unique_ptr<Base::Stream> file;
        Engine::WebBody body;
        if (const std::lock_guard lock(_lock); _request) {
            file = _request->TakeFile();
            body = _request->TakeBody();
        }
        if (_failure.empty()) {
            try {
                body.Join();
            } catch (const Base::IoError& error) {
                _failure = error.what();
            }
        }
        if (!_failure.empty()) {
            body = {};
        } else if (const std::lock_guard lock(_lock); _request) {
            _request->KeepBody(std::move(body));
        }
        try {
            if (file && _failure.empty()) {
                file->Close();
            }
        } catch (const Base::IoError& error) {
            _failure = error.what();
        }
    }

    /// On the main thread, after `Conclude`. May destroy the request's handle.
    void Report() {
        Engine::WebRequest* const request = _request;
        if (!request) {
            return;
        }
        if (!_failure.empty()) {
            request->Fail(_failure);
        } else {
            request->Finish(static_cast<int>(_code), std::move(_responseHeaders));
        }
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(_easy, option, value);
    }

    void SetLimits(const Engine::WebRequest& request) {
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // The library itself withholds "Authorization" when a redirect leads to another host.
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MOST_REDIRECTS);
        Set(CURLOPT_CONNECTTIMEOUT, long{request.timeoutSeconds});
        Set(CURLOPT_TIMEOUT_MS, long{request.deadlineSeconds} * MILLISECONDS_PER_SECOND);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, long{request.timeoutSeconds});
        Set(CURLOPT_NOSIGNAL, 1L);
        // Abandoning a transfer must not wait for a name look-up.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Offers gzip alone, and undoes it here rather than in the library, which takes a body that stops
        // short of its stream's end for a whole one.
        Set(CURLOPT_ACCEPT_ENCODING, "gzip");
        Set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    }

    void SetMessage(const Engine::WebRequest& request) {
        Set(CURLOPT_URL, request.url.c_str());
        if (_isHead) {
            Set(CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_COPYPOSTFIELDS, Base::TextOf(request.body).c_str());
            if (request.method != "POST") {
                Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
        }
        _headers = curl_slist_append(_headers, "Expect:");
        for (const auto& [name, value] : request.headers) {
            _headers = curl_slist_append(_headers, (name + (value.empty() ? ";" : ": " + value)).c_str());
        }
        Set(CURLOPT_HTTPHEADER, _headers);
    }

    /// Called by the library on the worker: nothing may unwind through it. Taking fewer bytes than offered
    /// stops the transfer.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* exchange) noexcept {
        return static_cast<Exchange*>(exchange)->Take(std::string_view(bytes, count)) ? count : 0;
    }

    /// Only counts the lines, which the library keeps itself.
    static std::size_t ReceiveHeader(char*, std::size_t, std::size_t count, void* exchange) noexcept {
        std::size_t& received = static_cast<Exchange*>(exchange)->_headerBytes;
        received += count;
        return received <= MOST_HEADER_BYTES ? count : 0;
    }

    bool Take(Base::ByteView bytes) noexcept {
        try {
            // The body's first bytes come after the last answer's headers, redirects' bodies being skipped.
            if (!std::exchange(_isReceiving, true)) {
                ChooseDecoding();
                ExpectLength();
            }
            return _gzip ? _gzip->Write(bytes) : Keep(bytes);
        } catch (const std::exception& error) {
            _failure = error.what();
        } catch (...) {
            _failure = "The answer could not be kept.";
        }
        return false;
    }

    /// Lets a plain body whose length the library holds it to take its room at once.
    void ExpectLength() {
        curl_off_t length = -1;
        curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (_gzip || length <= 0) {
            return;
        }
        const std::lock_guard lock(_lock);
        if (_request) {
            _request->ExpectLength(static_cast<std::size_t>(length));
        }
    }

    /// A whole run of plain bytes. Each run is small, so that abandoning waits little.
    bool Keep(Base::ByteView plain) {
        if (Clock::now() > _deadline) {
            // The library looks at the clock only between reads, which a small body may inflate to a long
            // run of work.
            throw Base::IoError("The answer did not end within its deadline, and timed out.");
        }
        const std::lock_guard lock(_lock);
        if (!_request) {
            return false;
        }
        _request->Receive(plain);
        return true;
    }

    void Check(CURLcode result) {
        if (!_failure.empty()) {
            return;
        }
        if (_headerBytes > MOST_HEADER_BYTES) {
            throw Base::IoError("The answer's headers run past " + std::to_string(MOST_HEADER_BYTES) +
                                " bytes.");
        }
        if (result != CURLE_OK) {
            throw Base::IoError(Explained(result));
        }
        LengthOf(_easy);
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_code);
        // A success said to be encoded must hold a whole stream, and an empty body holds none.
        if (!std::exchange(_isReceiving, true) && _code == HTTP_OK && !_isHead) {
            ChooseDecoding();
        }
        if (_gzip && !_gzip->IsWhole()) {
            throw Base::IoError("The gzip body ends before its stream does.");
        }
        for (curl_header* header = nullptr;
             (header = curl_easy_nextheader(_easy, CURLH_HEADER, -1, header));) {
            _responseHeaders.emplace_back(header->name, header->value);
        }
    }

    /// What the library says went wrong, in words about the answer where its own are vague.
    std::string Explained(CURLcode result) const {
        const std::string detail = _errorText[0] ? _errorText.data() : curl_easy_strerror(result);
        switch (result) {
            case CURLE_PARTIAL_FILE:
                return "The answer ended before the length it gave (" + detail + ").";
            case CURLE_OUT_OF_MEMORY:
                // Before the body, the library's one limit is on the length of a header line.
                return _isReceiving ? detail : "The answer's headers hold a line too long to be read.";
            case CURLE_WEIRD_SERVER_REPLY:
                return "The answer is malformed (" + detail + ").";
            default:
                return detail;
        }
    }

    void ChooseDecoding() {
        const std::optional<std::uint64_t> length = LengthOf(_easy);
        if (length && *length > Engine::WebRequest::LARGEST_BODY && !_isHead) {
            throw Base::IoError("The answer's length of " + std::to_string(*length) +
                                " bytes is more than the " +
                                std::to_string(Engine::WebRequest::LARGEST_BODY) + " that it may hold.");
        }
        if (const std::string transfer = CodingsOf(_easy, "Transfer-Encoding"); !transfer.empty()) {
            throw Base::IoError("The answer's transfer is encoded as \"" + transfer +
                                "\", which was not asked for.");
        }
        const std::string encoding = CodingsOf(_easy, "Content-Encoding");
        if (encoding == "gzip" || encoding == "x-gzip") {
            _gzip = std::make_unique<GzipStream>([this](Base::ByteView plain) { return Keep(plain); });
        } else if (!encoding.empty()) {
            throw Base::IoError("The answer is encoded as \"" + encoding + "\", which was not asked for.");
        }
    }

    CURL* _easy;
    curl_slist* _headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
    /// Guards `_request`, which the main thread clears when it abandons the exchange.
    std::mutex _lock;
    Engine::WebRequest* _request;
    const bool _isHead;
    const Clock::time_point _deadline;

    // The worker's alone, and read on the main thread only after `Conclude`.
    bool _isReceiving = false;
    std::size_t _headerBytes = 0;
    std::unique_ptr<GzipStream> _gzip;
    /// Why this side stopped the transfer, when the library would only say that it was stopped.
    std::string _failure;
    long _code = 0;
    Engine::HttpHeaders _responseHeaders;
};

/// The thread that runs every exchange, and the library's handle of them all, which only it touches.
class Worker {
public:
    Worker() : _multi(curl_multi_init()) {
        if (!_multi) {
            throw Base::IoError("The network could not be set up.");
        }
        _thread = std::thread(&Worker::Run, this);
    }

    ~Worker() {
        {
            const std::lock_guard lock(_lock);
            _isStopping = true;
        }
        curl_multi_wakeup(_multi);
        _thread.join();
        for (const auto& exchange : _running) {
            curl_multi_remove_handle(_multi, exchange->Easy());
        }
        curl_multi_cleanup(_multi);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Start(std::shared_ptr<Exchange> exchange) {
        {
            const std::lock_guard lock(_lock);
            _starting.push_back(std::move(exchange));
        }
        curl_multi_wakeup(_multi);
    }

    /// After `Exchange::Abandon`: the worker lets the library drop it.
    void Stop(std::shared_ptr<Exchange> exchange) {
        {
            const std::lock_guard lock(_lock);
            _stopping.push_back(std::move(exchange));
        }
        curl_multi_wakeup(_multi);
    }

    /// Those that ended since the last call, concluded.
    std::vector<std::shared_ptr<Exchange>> TakeEnded() {
        const std::lock_guard lock(_lock);
        return std::exchange(_ended, {});
    }

private:
    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<Exchange>> starting, stopping;
            {
                const std::lock_guard lock(_lock);
                if (_isStopping) {
                    return;
                }
                starting = std::exchange(_starting, {});
                stopping = std::exchange(_stopping, {});
            }
            for (auto& exchange : starting) {
                _connections.Watch(exchange->Easy());
                curl_multi_add_handle(_multi, exchange->Easy());
                _running.push_back(std::move(exchange));
            }
            for (const auto& exchange : stopping) {
                Drop(exchange.get());
            }
            int count = 0;
            curl_multi_perform(_multi, &count);
            while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
                if (message->msg == CURLMSG_DONE) {
                    End(message->easy_handle, message->data.result);
                }
            }
            curl_multi_poll(_multi, nullptr, 0, IDLE_MILLISECONDS, nullptr);
        }
    }

    void End(CURL* easy, CURLcode result) {
        void* found = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &found);
        const auto running = std::ranges::find(_running, found, &std::shared_ptr<Exchange>::get);
        if (running == _running.end()) {
            return;
        }
        const std::shared_ptr<Exchange> exchange = *running;
        _connections.Ended(easy);
        Drop(exchange.get());
        exchange->Conclude(result);
        const std::lock_guard lock(_lock);
        _ended.push_back(exchange);
    }

    void Drop(Exchange* exchange) {
        const auto running = std::ranges::find(_running, exchange, &std::shared_ptr<Exchange>::get);
        if (running != _running.end()) {
            curl_multi_remove_handle(_multi, exchange->Easy());
            _running.erase(running);
        }
    }

    CURLM* const _multi;
    /// The worker's alone.
    std::vector<std::shared_ptr<Exchange>> _running;
    Connections _connections;

    std::mutex _lock;
    std::vector<std::shared_ptr<Exchange>> _starting, _stopping, _ended;
    bool _isStopping = false;

    std::thread _thread;
};

class CurlTransfer final : public Engine::IWebTransport::Transfer {
public:
    CurlTransfer(std::shared_ptr<Worker> worker, std::shared_ptr<Exchange> exchange)
        : _worker(std::move(worker)), _exchange(std::move(exchange)) {
        _worker->Start(_exchange);
    }

    ~CurlTransfer() override {
        _exchange->Abandon();
        _worker->Stop(_exchange);
    }

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

private:
    /// Shared, since a request may outlive the transport.
    std::shared_ptr<Worker> _worker;
    std::shared_ptr<Exchange> _exchange;
};

class CurlTransport final : public Engine::IWebTransport, public Base::Tracked {
public:
    std::unique_ptr<Transfer> Start(Engine::WebRequest& request) override {
        // Set up at the first request: most runs never make one.
        if (!_worker) {
            _worker = std::make_shared<Worker>();
            Engine::OnFramePhase(Engine::FramePhase::Input).Add(this, &CurlTransport::Poll);
        }
        return std::make_unique<CurlTransfer>(_worker, std::make_shared<Exchange>(request));
    }

private:
    /// Only hands over what the worker has done, so that no frame waits for the network.
    void Poll() {
        for (const auto& exchange : _worker->TakeEnded()) {
            Engine::Log::Guard([&] { exchange->Report(); });
        }
    }

    std::shared_ptr<Worker> _worker;
};

}  // namespace

void InstallWeb() {
    Base::Slot<Engine::IWebTransport>::Install(std::make_shared<CurlTransport>());
}

}  // namespace Desktop
