/*
 * Runs a scripted HTTP server on one accepting thread: each connection yields one request, which
 * is recorded and then met with the next queued answer, the responder's bytes, or silence. Tests
 * queue answers and read requests under the same lock that the serving thread takes. An answer
 * with an interval gets a thread of its own, so that accepting goes on while it trickles out.
 * Destruction first makes the threads stop and joins them, and only then closes what they use.
 */
#include "support/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace Testing {

namespace {

bool IsWhole(const std::string& request) {
    // A missing header is found at `npos`, which is never below `head`, so the body then counts as
    // empty. With the blank line at 40 and a `Content-Length` of 5, the request is whole from 40 +
    // 4 + 5 = 49 bytes on.
    constexpr std::string_view END_OF_HEAD = "\r\n\r\n", LENGTH = "Content-Length: ";
    const std::size_t head = request.find(END_OF_HEAD), length = request.find(LENGTH);
    const std::size_t bodySize =
        length < head ? std::strtoul(&request[length + LENGTH.size()], nullptr, 10) : 0;
    return head != request.npos && request.size() >= head + END_OF_HEAD.size() + bodySize;
}

std::string ReadRequest(int connection) {
    const timeval patience{10, 0};
    // Each wait for bytes ends after ten seconds, so a client that stalls leaves a partial request
    // on record instead of blocking the accepting thread for good.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string request;
    char buffer[4096];
    for (ssize_t count = 0; !IsWhole(request) && (count = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
        request.append(buffer, count);
    }
    return request;
}

}  // namespace

LoopbackServer::LoopbackServer() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    // Port 0 lets the system pick a free port, which `getsockname` reads back below for `Url`.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(_socket, generic, size) != 0 || listen(_socket, 16) != 0 ||
        getsockname(_socket, generic, &size) != 0) {
        throw std::runtime_error("The loopback server cannot listen.");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread(&LoopbackServer::Serve, this);
}

LoopbackServer::~LoopbackServer() {
    // The flag goes up first, so that tricklers stop at their next piece; the shutdown then makes
    // `accept` fail, which ends `Serve`. That thread is joined before the tricklers because it is
    // the one that adds to their list.
    _isStopping = true;
    shutdown(_socket, SHUT_RDWR);
    _thread.join();
    for (std::thread& trickler : _tricklers) {
        trickler.join();
    }
    close(_socket);
    for (const int connection : _silentConnections) {
        close(connection);
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackServer::Answer(int code, const std::string& body, const std::string& headers) {
    AnswerRaw(AnswerBytes(code, body, headers));
}

std::string LoopbackServer::AnswerBytes(int code, const std::string& body, const std::string& headers) {
    return "HTTP/1.1 " + std::to_string(code) +
           " Scripted\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           headers + "\r\n" + body;
}

void LoopbackServer::AnswerRaw(std::string bytes) {
    Trickle(std::move(bytes), std::chrono::milliseconds(0));
}

void LoopbackServer::Trickle(std::string bytes, std::chrono::milliseconds interval, std::size_t pieceSize) {
    const std::lock_guard lock(_lock);
    // A piece size of 0 would keep `SendSlowly` from ever advancing.
    _answers.push_back({std::move(bytes), interval, std::max<std::size_t>(pieceSize, 1)});
}

void LoopbackServer::RespondWith(Responder responder) {
    const std::lock_guard lock(_lock);
    _responder = std::move(responder);
}

std::vector<std::string> LoopbackServer::Requests() const {
    const std::lock_guard lock(_lock);
    return _requests;
}

void LoopbackServer::Serve() {
    for (int connection = 0; (connection = accept(_socket, nullptr, nullptr)) >= 0;) {
        const std::string request = ReadRequest(connection);
        std::unique_lock lock(_lock);
        _requests.push_back(request);
        Scripted answer;
        if (!_answers.empty()) {
            answer = std::move(_answers.front());
            _answers.pop_front();
        } else if (_responder) {
            // The responder runs with the lock held, so it must not call back into methods that
            // take it, such as `Answer` or `Requests`.
            answer.bytes = _responder(request);
        } else {
            _silentConnections.push_back(connection);
            continue;
        }
        // Sending needs no shared state, and a slow client must not block a test that queues
        // answers.
        lock.unlock();
        if (answer.interval.count() > 0) {
            _tricklers.emplace_back(&LoopbackServer::SendSlowly, this, connection, std::move(answer));
            continue;
        }
        // Without `MSG_NOSIGNAL`, a client that has already left would kill the test process with
        // `SIGPIPE`.
        send(connection, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
        close(connection);
    }
}

void LoopbackServer::SendSlowly(int connection, Scripted answer) {
    for (std::size_t sent = 0; sent < answer.bytes.size(); sent += answer.pieceSize) {
        // The last piece may be short: 10 bytes in pieces of 4 go out as 4, 4 and 2.
        const std::size_t size = std::min(answer.pieceSize, answer.bytes.size() - sent);
        if (_isStopping ||
            send(connection, &answer.bytes[sent], size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
            break;
        }
        std::this_thread::sleep_for(answer.interval);
    }
    close(connection);
}

}  // namespace Testing
