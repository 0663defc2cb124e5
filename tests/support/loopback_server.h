#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A real HTTP server on a free port of 127.0.0.1, which gives each request the next scripted answer and then
/// closes the connection. With none left, it keeps the connection open and says nothing.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string Url(const std::string& path = "/") const;

    /// Each of the extra headers ends in "\r\n".
    void Answer(int code, const std::string& body = {}, const std::string& headers = {});
    /// Sends exactly these bytes.
    void AnswerRaw(std::string bytes);

    /// Whole, as they arrived.
    std::vector<std::string> Requests() const;

private:
    void Serve();

    int _socket;
    int _port = 0;
    mutable std::mutex _lock;
    std::deque<std::string> _answers;
    std::vector<std::string> _requests;
    std::vector<int> _silentConnections;
    std::thread _thread;
};

}  // namespace Testing
