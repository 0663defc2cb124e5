#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A real HTTP server on a free port of 127.0.0.1, which gives each request the next scripted answer and then
/// closes the connection. With none left, it asks its responder, and without one it keeps the connection open
/// and says nothing.
class LoopbackServer {
public:
    /// Gives the bytes of the answer to a whole request.
    using Responder = std::function<std::string(const std::string& request)>;

    LoopbackServer();
    ~LoopbackServer();

    std::string Url(const std::string& path = "/") const;

    /// Each of the extra headers ends in "\r\n".
    void Answer(int code, const std::string& body = {}, const std::string& headers = {});
    /// The bytes that `Answer` sends.
    static std::string AnswerBytes(int code, const std::string& body = {}, const std::string& headers = {});
    /// Sends exactly these bytes.
    void AnswerRaw(std::string bytes);
    /// Sends exactly these bytes, `pieceSize` at a time and `interval` apart, until they are all sent, the
    /// client leaves or the server stops. Later requests are answered meanwhile.
    void Trickle(std::string bytes, std::chrono::milliseconds interval, std::size_t pieceSize = 1);
    /// For every request that finds no scripted answer.
    void RespondWith(Responder responder);

    /// Whole, as they arrived.
    std::vector<std::string> Requests() const;

private:
    struct Scripted {
        std::string bytes;
        std::chrono::milliseconds interval{0};
        std::size_t pieceSize = 1;
    };

    void Serve();
    void SendSlowly(int connection, Scripted answer);

    int _socket;
    int _port = 0;
    mutable std::mutex _lock;
    std::deque<Scripted> _answers;
    Responder _responder;
    std::vector<std::string> _requests;
    std::vector<int> _silentConnections;
    std::atomic<bool> _isStopping = false;
    std::vector<std::thread> _tricklers;
    std::thread _thread;
};

}  // namespace Testing
