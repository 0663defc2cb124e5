#include "engine/net/web_request.h"

#include <gmock/gmock.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/errors.h"
#include "base/files.h"
#include "base/task.h"
#include "desktop/net/curl_transport.h"
#include "support/allocations.h"
#include "support/compressed.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"
#include "support/test_pictures.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers keep freed blocks, and shadow every byte, so that resident memory says little; and a child
// forked from their runtime may wait for ever on a lock that another thread held.
constexpr bool IS_MEMORY_SANITIZED = true;
#else
constexpr bool IS_MEMORY_SANITIZED = false;
#endif

using Engine::WebRequest;
using testing::HasSubstr;

// Compressed by an independent gzip: "the plain body, the plain body", and "the plain body, " 400 times.
const std::string SHORT_GZIP(
    "\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\xFF\x2B\xC9\x48\x55\x28\xC8\x49\xCC\xCC\x53\x48\xCA\x4F"
    "\xA9\xD4\x51\x28\x41\xE1\x03\x00\x03\xCA\xA1\xBA\x1E\x00\x00\x00",
    39);
const std::string LONG_GZIP(
    "\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\xED\xC7\xB1\x09\x00\x21\x10\x00\xB0\x55\x6E\x00\x97\x52"
    "\x14\x7C\x78\xD4\xC2\xC6\xED\x9D\x43\x48\xBA\xEC\xDE\x62\xFD\xF9\x1B\x51\x66\x3D\x29\xB6\xBB\xBB"
    "\xBB\xBB\xBB\xBB\xBB\xBB\xBB\xBB\xBB\xFB\xE3\xBF\xB2\x87\x52\xD5\x00\x19\x00\x00",
    68);
std::string Repeated(std::string_view text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}
const std::string LONG_PLAIN = Repeated("the plain body, ", 400);

/// Members that inflate to just more than an answer may hold.
std::string GzipBomb() {
    constexpr std::size_t MEMBER = 16 << 20;
    return Testing::GzipOfZeros(MEMBER, static_cast<int>(WebRequest::LARGEST_BODY / MEMBER) + 1);
}

/// What this process holds in memory now, in bytes.
std::int64_t ResidentBytes() {
    std::int64_t pages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

/// For a child that measures what requests hold. Once glibc has freed a mapped block, it maps only blocks
/// larger than that one, up to 32 MiB, and keeps the smaller ones that a growing body leaves behind in the
/// thread's heap for its next ones, where trimming cannot reach them: up to 32 MiB, as much after one body as
/// after many. Pinned where it starts, every body's block of more than 128 KiB is mapped and unmapped at
/// once, so that this cache, and what earlier tests left in it, cannot pass for memory that requests hold.
void MapLargeBlocks() {
    constexpr int FIRST_MAPPING_THRESHOLD = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, FIRST_MAPPING_THRESHOLD);
}

/// Keeps each connection open, as HTTP/1.1 lets a server do, and answers every request on it with the
/// request's method, path and body. After its first answer, it sends `extra` too on the same connection,
/// `delay` later: bytes that no request asked for.
class KeepAliveServer {
public:
    KeepAliveServer(std::string extra, std::chrono::milliseconds delay)
        : _extra(std::move(extra)), _delay(delay), _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        auto* const generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        if (bind(_socket, generic, size) != 0 || listen(_socket, 16) != 0 ||
            getsockname(_socket, generic, &size) != 0) {
            throw std::runtime_error("The server cannot listen.");
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] {
            for (int connection = 0; (connection = accept(_socket, nullptr, nullptr)) >= 0;) {
                const std::lock_guard lock(_lock);
                _connections.push_back(connection);
                _servers.emplace_back(&KeepAliveServer::Serve, this, connection);
            }
        });
    }

    ~KeepAliveServer() {
        shutdown(_socket, SHUT_RDWR);
        _thread.join();
        for (const int connection : _connections) {
            shutdown(connection, SHUT_RDWR);
        }
        for (std::thread& server : _servers) {
            server.join();
        }
        for (const int connection : _connections) {
            close(connection);
        }
        close(_socket);
    }

    KeepAliveServer(const KeepAliveServer&) = delete;
    KeepAliveServer& operator=(const KeepAliveServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    /// The bodies of its answers, in order, on every connection.
    std::vector<std::string> Answers() {
        const std::lock_guard lock(_lock);
        return _answers;
    }

private:
    void Serve(int connection) {
        constexpr std::string_view END_OF_HEAD = "\r\n\r\n", LENGTH = "Content-Length: ";
        std::string received;
        char buffer[4096];
        for (;;) {
            std::size_t head = 0, length = 0;
            const auto isWhole = [&] {
                head = received.find(END_OF_HEAD);
                const std::size_t field = received.find(LENGTH);
                length = field < head ? std::stoul(received.substr(field + LENGTH.size())) : 0;
                return head != std::string::npos && received.size() >= head + END_OF_HEAD.size() + length;
            };
            for (ssize_t count = 0; !isWhole();) {
                if ((count = recv(connection, buffer, sizeof buffer, 0)) <= 0) {
                    return;
                }
                received.append(buffer, count);
            }
            // The method, the path and the body.
            const std::size_t path = received.find(' ') + 1;
            const std::string body = received.substr(0, received.find(' ', path)) +
                                     received.substr(head + END_OF_HEAD.size(), length);
            received.erase(0, head + END_OF_HEAD.size() + length);
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            bool isFirst = false;
            {
                const std::lock_guard lock(_lock);
                _answers.push_back(body);
                isFirst = _answers.size() == 1;
            }
            if (isFirst) {
                std::this_thread::sleep_for(_delay);
                send(connection, _extra.data(), _extra.size(), MSG_NOSIGNAL);
            }
        }
    }

    const std::string _extra;
    const std::chrono::milliseconds _delay;
    int _socket;
    int _port = 0;
    std::mutex _lock;
    std::vector<int> _connections;
    std::vector<std::string> _answers;
    std::vector<std::thread> _servers;
    std::thread _thread;
};

class Web : public Testing::EngineTest {
protected:
    Web() { Desktop::InstallWeb(); }

    void Complete(WebRequest& request) {
        request.Send();
        ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
    }

    /// A request for that answer, in memory and to a file, fails with an error that holds `reason`, and
    /// keeps nothing in memory and no more than the limit in the file.
    void ExpectFailed(const std::string& answer, const std::string& reason) {
        for (const bool toFile : {false, true}) {
            SCOPED_TRACE(toFile ? "to a file" : "in memory");
            server.AnswerRaw(answer);
            WebRequest request(server.Url());
            request.downloadFile = toFile ? DataFolder() + "/answer" : "";
            Complete(request);
            EXPECT_EQ(request.ResponseCode(), WebRequest::NO_RESPONSE);
            EXPECT_FALSE(request.Error().empty());
            EXPECT_THAT(request.Error(), HasSubstr(reason));
            EXPECT_TRUE(request.Data().empty());
            if (toFile) {
                EXPECT_LE(Base::Files::Size(request.downloadFile), WebRequest::LARGEST_BODY);
            }
        }
    }

    Testing::LoopbackServer server;
};

TEST_F(Web, PostsABodyAndDownloadsTheAnswer) {
    server.Answer(404, "gone", "ETag: \"7\"\r\n");
    WebRequest request(server.Url("/a?b=c"));
    request.method = "POST";
    request.body = Base::ToBytes(std::string("x\0y", 3));
    request.downloadFile = DataFolder() + "/answer";
    Complete(request);
    EXPECT_THAT(server.Requests().at(0), testing::StartsWith("POST /a?b=c "));
    EXPECT_THAT(server.Requests().at(0), testing::EndsWith(std::string("\nx\0y", 4)));
    EXPECT_EQ(request.ResponseCode(), 404);
    EXPECT_FALSE(request.IsNetworkError());
    EXPECT_EQ(request.ResponseHeader("etag"), "\"7\"");
    EXPECT_EQ(Base::Files::ReadText(request.downloadFile), "gone");
}

TEST_F(Web, ACompressedAnswerArrivesPlain) {
    const struct {
        std::string compressed, plain;
    } cases[] = {
        {SHORT_GZIP, "the plain body, the plain body"},
        {LONG_GZIP, LONG_PLAIN},
        // A stream may hold several members, one after the other.
        {SHORT_GZIP + SHORT_GZIP, "the plain body, the plain bodythe plain body, the plain body"},
    };
    for (const auto& [compressed, plain] : cases) {
        SCOPED_TRACE(plain.size());
        server.Answer(200, compressed, "Content-Encoding: gzip\r\n");
        server.Answer(200, compressed, "Content-Encoding: gzip\r\n");
        WebRequest request(server.Url());
        Complete(request);
        EXPECT_EQ(request.Text(), plain);
        EXPECT_THAT(server.Requests().back(), HasSubstr("gzip"));

        WebRequest download(server.Url());
        download.downloadFile = DataFolder() + "/answer";
        Complete(download);
        EXPECT_EQ(Base::Files::ReadText(download.downloadFile), plain);
    }
}

TEST_F(Web, AnEncodedBodyWhoseStreamDoesNotEndIsANetworkError) {
    using Testing::LoopbackServer;
    const auto gzip = [](const std::string& body) {
        return LoopbackServer::AnswerBytes(200, body, "Content-Encoding: gzip\r\n");
    };
    const struct {
        const char* kind;
        std::string answer;
    } cases[] = {
        {"cut inside its data", gzip(LONG_GZIP.substr(0, 40))},
        {"cut inside its check", gzip(LONG_GZIP.substr(0, LONG_GZIP.size() - 4))},
        {"followed by more than a member", gzip(SHORT_GZIP + "more")},
        {"not compressed", gzip("the plain body")},
        {"empty", gzip("")},
        {"ended by the server at its first byte",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nConnection: close\r\n\r\n"},
        {"in an encoding nobody asked for",
         LoopbackServer::AnswerBytes(200, SHORT_GZIP, "Content-Encoding: compress\r\n")},
        {"inflating past the limit", gzip(GzipBomb())},
    };
    for (const auto& [kind, answer] : cases) {
        SCOPED_TRACE(kind);
        ExpectFailed(answer, "");
    }
}

TEST_F(Web, ABodyHeldInMemoryNeverTakesMoreRoomThanTheLimit) {
    // Pieces as inflating hands them over, whose sizes add up to no power of two: doubling alone would
    // reserve twice the limit. Alone, a body fills the limit whether its length is told or not: one of
    // unknown length in pieces, and one whose length is told takes its room once.
    const Base::Bytes piece(16381, 'x');
    for (const bool isLengthTold : {false, true}) {
        SCOPED_TRACE(isLengthTold ? "length told" : "length unknown");
        WebRequest request("http://127.0.0.1/");
        if (isLengthTold) {
            request.ExpectLength(WebRequest::LARGEST_BODY);
        }
        std::size_t received = 0;
        for (; received + piece.size() <= WebRequest::LARGEST_BODY; received += piece.size()) {
            request.Receive(piece);
        }
        EXPECT_THROW(request.Receive(piece), Base::IoError);
        Engine::WebBody body = request.TakeBody();
        EXPECT_EQ(body.Size(), received);
        EXPECT_LE(body.Room(), WebRequest::LARGEST_BODY);
        // Joining holds the pieces and their run at once: a body of unknown length that fills the room alone
        // cannot be joined, and stays as it was.
        if (isLengthTold) {
            body.Join();
        } else {
            EXPECT_THROW(body.Join(), Base::IoError);
            EXPECT_TRUE(body.Joined().empty());
        }
        EXPECT_EQ(body.Size(), received);
        EXPECT_EQ(body.Joined().size(), isLengthTold ? received : 0);
    }
}

TEST_F(Web, AnswersHeldInMemoryNeverTakeMoreThanTheLimitAloneOrTogether) {
    constexpr std::size_t LIMIT = WebRequest::LARGEST_BODY;
    // What the allocator and the child's own pages add.
    constexpr std::int64_t SLACK = 12 << 20;
    const Base::Bytes piece(16381, 'x');
    // Each request takes a piece in turn until every one is refused. Between them they must then hold a good
    // part of the limit, and once they are gone, the room is there again.
    const auto fill = [&](int count) {
        std::vector<std::unique_ptr<WebRequest>> requests;
        std::vector<bool> isRefused(count, false);
        for (int i = 0; i < count; ++i) {
            requests.push_back(std::make_unique<WebRequest>("http://127.0.0.1/"));
        }
        std::size_t held = 0;
        for (bool isAnyGoing = true; isAnyGoing;) {
            isAnyGoing = false;
            for (int i = 0; i < count; ++i) {
                try {
                    if (!isRefused[i]) {
                        requests[i]->Receive(piece);
                        held += piece.size();
                        isAnyGoing = true;
                    }
                } catch (const Base::IoError&) {
                    isRefused[i] = true;
                }
            }
        }
        requests.clear();
        WebRequest next("http://127.0.0.1/");
        next.ExpectLength(LIMIT / 2);
        for (std::size_t received = 0; received + piece.size() <= LIMIT / 2; received += piece.size()) {
            next.Receive(piece);
        }
        return held >= LIMIT / 3 && held <= LIMIT;
    };
    for (const int count : {1, 4}) {
        if (IS_MEMORY_SANITIZED) {
            EXPECT_TRUE(fill(count)) << count << " at once";
            continue;
        }
        const Testing::ChildRun run = Testing::InChild([&] {
            MapLargeBlocks();
            return fill(count);
        });
        EXPECT_TRUE(run.isDone) << count << " at once";
        EXPECT_LE(run.peakGrowth, static_cast<std::int64_t>(LIMIT) + SLACK) << count << " at once";
    }
}

TEST_F(Web, FailedRequestsThatAreKeptHoldNoMemory) {
    constexpr std::size_t LIMIT = WebRequest::LARGEST_BODY;
    // What the allocator, the library and the child's own pages add.
    constexpr std::int64_t SLACK = 12 << 20;
    // Gzip bombs that fail for the limit: three one after the other, then eight at once. The failed requests
    // are all kept, and a body of half the limit must still arrive whole beside them.
    const std::string bomb =
        Testing::LoopbackServer::AnswerBytes(200, GzipBomb(), "Content-Encoding: gzip\r\n");
    const int rounds[] = {1, 1, 1, 8};
    for (const int count : rounds) {
        for (int i = 0; i < count; ++i) {
            server.AnswerRaw(bomb);
        }
    }
    server.Answer(200, Testing::GzipOfZeros(LIMIT / 2), "Content-Encoding: gzip\r\n");
    const auto send = [&](std::vector<std::unique_ptr<WebRequest>>& requests, int count) {
        const std::size_t first = requests.size();
        for (int i = 0; i < count; ++i) {
            requests.push_back(std::make_unique<WebRequest>(server.Url()));
            requests.back()->Send();
        }
        return WaitUntil([&] {
            return std::all_of(requests.begin() + first, requests.end(),
                               [](const auto& r) { return r->IsDone(); });
        });
    };
    // Told on the standard error, as the child's own test results would be lost.
    const auto work = [&] {
        const std::int64_t before = ResidentBytes();
        std::vector<std::unique_ptr<WebRequest>> failed;
        for (const int count : rounds) {
            if (!send(failed, count)) {
                return false;
            }
            const std::int64_t held = ResidentBytes() - before;
            if (!IS_MEMORY_SANITIZED && held > SLACK) {
                std::fprintf(stderr, "%zu failed requests hold %lld bytes\n", failed.size(),
                             static_cast<long long>(held));
                return false;
            }
        }
        std::vector<std::unique_ptr<WebRequest>> whole;
        const bool isSent = send(whole, 1);
        if (!isSent || whole[0]->Data().size() != LIMIT / 2) {
            std::fprintf(stderr, "beside them, half the limit failed: %s\n", whole[0]->Error().c_str());
            return false;
        }
        return std::all_of(failed.begin(), failed.end(),
                           [](const auto& r) { return r->IsNetworkError() && r->Data().empty(); });
    };
    if (IS_MEMORY_SANITIZED) {
        EXPECT_TRUE(work());
        return;
    }
    const Testing::ChildRun run = Testing::InChild([&] {
        MapLargeBlocks();
        return work();
    });
    EXPECT_TRUE(run.isDone);
    EXPECT_LE(run.peakGrowth, static_cast<std::int64_t>(LIMIT) + SLACK);
}

TEST_F(Web, BodiesOfUnknownLengthThatFitTheRoomTogetherAllArrive) {
    // Four bodies of 40 MiB, whose lengths no header tells, held at once: they and the copy that one of them
    // makes while it grows take well under the room, whatever order they grow in.
    constexpr std::size_t BODY = 40 << 20, PIECE = 256 << 10;
    constexpr int COUNT = 4;
    const std::string plain = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(BODY, 'x');
    const std::string gzip =
        Testing::LoopbackServer::AnswerBytes(200, Testing::GzipOfZeros(BODY), "Content-Encoding: gzip\r\n");
    for (const auto& [kind, answer] : {std::pair{"plain", &plain}, std::pair{"gzip", &gzip}}) {
        SCOPED_TRACE(kind);
        std::vector<std::unique_ptr<WebRequest>> requests;
        for (int i = 0; i < COUNT; ++i) {
            // Sent a piece a millisecond, so that they arrive side by side.
            server.Trickle(*answer, std::chrono::milliseconds(1), PIECE);
            requests.push_back(std::make_unique<WebRequest>(server.Url()));
            requests.back()->Send();
        }
        ASSERT_TRUE(WaitUntil([&] {
            return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
        }));
        for (const auto& request : requests) {
            EXPECT_EQ(request->Error(), "");
            EXPECT_EQ(request->Data().size(), BODY);
        }
    }
}

TEST_F(Web, BodiesHoldNoMoreMemoryThanTheirRoomAndGiveItBackWhenTheyGo) {
    if (IS_MEMORY_SANITIZED) {
        GTEST_SKIP() << "Resident memory says little under the sanitizers.";
    }
    constexpr std::int64_t ROOM = WebRequest::MOST_HELD_IN_MEMORY;
    // What the allocator, the library and the child's own pages add.
    constexpr std::int64_t SLACK = 16 << 20;
    // Bodies of unknown length held at once, after others that went: the blocks that those leave are handed
    // out again with their pages resident, written or not. Pinned as the game's window pins it, the
    // threshold above which a block is mapped of its own keeps every body of these in the heap.
    constexpr int GAME_MAPPING_THRESHOLD = 4 << 20;
    const struct {
        const char* settings;
        int mappingThreshold;
        int firstCount;
        std::size_t firstSize;
        int count;
        std::size_t size;
    } patterns[] = {
        {"the allocator's own settings", 0, 1, 64 << 20, 28, 8'500'000},
        {"the game's allocator settings", GAME_MAPPING_THRESHOLD, 100, 2'000'000, 200, 1'100'000},
    };
    for (const auto& [settings, mappingThreshold, firstCount, firstSize, count, size] : patterns) {
        SCOPED_TRACE(settings);
        const std::string first = Testing::LoopbackServer::AnswerBytes(200, Testing::GzipOfZeros(firstSize),
                                                                       "Content-Encoding: gzip\r\n");
        const std::string then = Testing::LoopbackServer::AnswerBytes(200, Testing::GzipOfZeros(size),
                                                                      "Content-Encoding: gzip\r\n");
        // The server answers in this process, the child's requests too; in small pieces, so that the bodies
        // of a wave grow side by side.
        for (int i = 0; i < firstCount + count; ++i) {
            server.Trickle(i < firstCount ? first : then, std::chrono::milliseconds(1), 512);
        }
        // In waves as large as the server's queue of connections; all of them are kept.
        const auto fetch = [&](int many, std::size_t bodySize) {
            constexpr int AT_ONCE = 16;
            std::vector<std::unique_ptr<WebRequest>> requests;
            while (requests.size() < static_cast<std::size_t>(many)) {
                const std::size_t wave = requests.size();
                for (int i = 0; i < AT_ONCE && requests.size() < static_cast<std::size_t>(many); ++i) {
                    requests.push_back(std::make_unique<WebRequest>(server.Url()));
                    requests.back()->Send();
                }
                if (!WaitUntil([&] {
                        return std::all_of(requests.begin() + wave, requests.end(),
                                           [](const auto& r) { return r->IsDone(); });
                    })) {
                    break;
                }
            }
            const std::size_t whole = std::ranges::count_if(
                requests, [&](const auto& r) { return r->IsDone() && r->Data().size() == bodySize; });
            if (whole != static_cast<std::size_t>(many)) {
                std::fprintf(stderr, "%zu of %d bodies arrived whole\n", whole, many);
                requests.clear();
            }
            return requests;
        };
        // Told on the standard error, as the child's own test results would be lost.
        const auto work = [&] {
            if (mappingThreshold) {
                mallopt(M_MMAP_THRESHOLD, mappingThreshold);
            }
            const std::int64_t before = ResidentBytes();
            if (fetch(firstCount, firstSize).empty()) {
                return false;
            }
            auto held = fetch(count, size);
            if (held.empty()) {
                return false;
            }
            const std::int64_t holding = ResidentBytes() - before;
            held.clear();
            std::int64_t after = ResidentBytes() - before;
            // They are given back in the pool, a moment later.
            for (int wait = 0; wait < 200 && after > SLACK; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                after = ResidentBytes() - before;
            }
            const bool isWithin = holding <= ROOM + SLACK && after <= SLACK;
            if (!isWithin) {
                std::fprintf(stderr, "%d bodies of %zu bytes add %lld bytes, and %lld once they are gone\n",
                             count, size, static_cast<long long>(holding), static_cast<long long>(after));
            }
            return isWithin;
        };
        const Testing::ChildRun run = Testing::InChild(work);
        EXPECT_TRUE(run.isDone);
        EXPECT_LE(run.peakGrowth, ROOM + SLACK);
    }
}

TEST_F(Web, AnEncodedAnswerWithoutABodyKeepsItsCode) {
    for (const int code : {204, 304, 404}) {
        server.Answer(code, "", "Content-Encoding: gzip\r\n");
        WebRequest request(server.Url());
        Complete(request);
        EXPECT_EQ(request.ResponseCode(), code);
    }
}

TEST_F(Web, ATransferCodingNobodyAskedForIsNeverTakenForTheBody) {
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: ";
    for (const std::string& answer : {head + "gzip\r\n\r\n" + SHORT_GZIP,
                                      head + "gzip, chunked\r\n\r\n27\r\n" + SHORT_GZIP + "\r\n0\r\n\r\n"}) {
        for (const bool toFile : {false, true}) {
            SCOPED_TRACE(answer.substr(head.size(), 13) + (toFile ? ", to a file" : ", in memory"));
            server.AnswerRaw(answer);
            WebRequest request(server.Url());
            request.downloadFile = toFile ? DataFolder() + "/answer" : "";
            Complete(request);
            const std::string body = toFile && Base::Files::Exists(request.downloadFile)
                                         ? Base::Files::ReadText(request.downloadFile)
                                         : request.Text();
            if (!request.IsNetworkError()) {
                EXPECT_EQ(body, "the plain body, the plain body");
            }
        }
    }
}

TEST_F(Web, AnAnswerWhoseHeadersOrTrailersRunOnIsRefused) {
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n4\r\nbody\r\n0\r\n";
    // Far more lines than any answer needs, each costing the library more than its bytes.
    const std::string lines = Repeated("X-Line: y\r\n", 400'000);
    const struct {
        const char* kind;
        std::string answer;
        bool isRead;
    } cases[] = {
        {"a few trailers", chunked + "X-Sum: 1\r\nX-Time: 2\r\n\r\n", true},
        {"endless headers", head + lines + "Content-Length: 4\r\n\r\nbody", false},
        {"endless trailers", chunked + lines + "\r\n", false},
    };
    for (const auto& [kind, answer, isRead] : cases) {
        SCOPED_TRACE(kind);
        server.AnswerRaw(answer);
        WebRequest request(server.Url());
        Complete(request);
        EXPECT_EQ(request.IsNetworkError(), !isRead) << request.Error();
        EXPECT_EQ(request.Text(), isRead ? "body" : "");
    }
}

TEST_F(Web, ALengthThatCannotBeTrustedFailsTheRequestAndEveryFailureSaysWhy) {
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const struct {
        const char* kind;
        std::string answer;
        const char* reason;
    } cases[] = {
        {"two lengths", head + "Content-Length: 7\r\nContent-Length: 5\r\n\r\nabcdefg", "lengths"},
        {"two lengths in one header", head + "Content-Length: 5, 7\r\n\r\nabcde", "lengths"},
        {"two lengths and no body",
         "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nContent-Length: 1\r\n\r\n", "lengths"},
        {"a length past any number", head + "Content-Length: 99999999999999999999999\r\n\r\nabcde", "length"},
        {"a length that is no number", head + "Content-Length: 5x\r\n\r\nabcde", "length"},
        {"a negative length", head + "Content-Length: -5\r\n\r\nabcde", "Content-Length"},
        {"a length past the limit", head + "Content-Length: 268435457\r\n\r\nabcde", "268435457"},
        {"a body shorter than its length", head + "Content-Length: 100\r\n\r\nabcde", "ended"},
        {"an endless header line", head + "X-Line: " + std::string(1 << 20, 'a') + "\r\n\r\n", "line"},
    };
    for (const auto& [kind, answer, reason] : cases) {
        SCOPED_TRACE(kind);
        ExpectFailed(answer, reason);
    }
    // The same length twice is one length.
    server.AnswerRaw(head + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nabcde");
    WebRequest request(server.Url());
    Complete(request);
    EXPECT_EQ(request.Text(), "abcde");
}

TEST_F(Web, AnAnswerIsReceivedAndWrittenWhileNoFrameRuns) {
    const std::string body(4 << 20, 'x');
    server.Answer(200, body);
    WebRequest request(server.Url());
    request.downloadFile = DataFolder() + "/answer";
    request.Send();
    const auto written = [&] { return Base::Files::Size(request.downloadFile); };
    for (int wait = 0; wait < 1000 && written() < static_cast<std::int64_t>(body.size() / 2); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(written(), static_cast<std::int64_t>(body.size() / 2));
    // Only a frame tells the request.
    EXPECT_FALSE(request.IsDone());
    ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(Base::Files::Size(request.downloadFile), static_cast<std::int64_t>(body.size()));
}

TEST_F(Web, AnAnswerThatTricklesEndsAtItsDeadline) {
    // Fast enough for the stall limit, and far too slow to end within the deadline.
    server.Trickle("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'x'),
                   std::chrono::milliseconds(50));
    server.Answer(200, "next");
    WebRequest request(server.Url());
    request.deadlineSeconds = 1;
    request.Send();
    ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.ResponseCode(), WebRequest::NO_RESPONSE);
    EXPECT_THAT(request.Error(), HasSubstr("timed out"));

    WebRequest next(server.Url());
    Complete(next);
    EXPECT_EQ(next.Text(), "next");
}

TEST_F(Web, ABrokenOffBodyAndASilentServerAreNetworkErrors) {
    server.AnswerRaw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");
    for (int i = 0; i < 2; ++i) {
        WebRequest request(server.Url());
        request.timeoutSeconds = 1;
        Complete(request);
        EXPECT_EQ(request.ResponseCode(), WebRequest::NO_RESPONSE);
        EXPECT_FALSE(request.Error().empty());
    }
}

TEST_F(Web, AConnectionThatSentMoreThanItsAnswerIsNotUsedAgain) {
    using std::chrono::milliseconds;
    const std::string stray = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nstray";
    // Close behind the answer, and long after it, while the connection waits for the next request; and bytes
    // that make no answer at all.
    const struct {
        const char* name;
        std::string extra;
        milliseconds delay;
    } cases[] = {{"an answer at once", stray, milliseconds(0)},
                 {"an answer later", stray, milliseconds(200)},
                 {"no answer later", "xyz", milliseconds(200)}};
    for (const auto& [name, extra, delay] : cases) {
        SCOPED_TRACE(name);
        KeepAliveServer keeper(extra, delay);
        std::vector<std::string> answers;
        for (const std::string path : {"/one", "/two", "/three", "/four"}) {
            WebRequest request(keeper.Url(path));
            // Moved to a new connection, a request keeps its body.
            if (path == "/two") {
                request.method = "POST";
                request.body = Base::ToBytes(std::string(" posted"));
            }
            request.downloadFile = path == "/four" ? DataFolder() + "/answer" : "";
            Complete(request);
            EXPECT_EQ(request.ResponseCode(), 200) << path << ": " << request.Error();
            answers.push_back(request.downloadFile.empty() ? request.Text()
                                                           : Base::Files::ReadText(request.downloadFile));
            std::this_thread::sleep_for(delay * 2);
        }
        EXPECT_THAT(answers, testing::ElementsAre("GET /one", "POST /two posted", "GET /three", "GET /four"));
        // Each request reached the server once.
        EXPECT_EQ(keeper.Answers(), answers);
    }
}

TEST_F(Web, ARedirectToAnotherServerDropsTheCredentials) {
    Testing::LoopbackServer other;
    // Only the last answer's body counts, and its own encoding.
    server.Answer(302, "moved", "Location: " + other.Url() + "\r\n");
    other.Answer(200, SHORT_GZIP, "Content-Encoding: gzip\r\n");
    WebRequest request(server.Url());
    request.headers = {{"Authorization", "Basic secret"}};
    Complete(request);
    EXPECT_EQ(request.Text(), "the plain body, the plain body");
    EXPECT_THAT(server.Requests().at(0), HasSubstr("secret"));
    EXPECT_THAT(other.Requests().at(0), testing::Not(HasSubstr("secret")));
}

TEST_F(Web, ALocalFileIsReadOffTheCallingThreadAndOnlyWhenItIsARegularOneWithinTheLimit) {
    const std::string note = DataFolder() + "/note", pipe = DataFolder() + "/pipe",
                      huge = DataFolder() + "/huge";
    Base::Files::WriteAtomically(note, "hello");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Sparse, so that it takes no room on the disk.
    Base::Files::WriteAtomically(huge, "");
    ASSERT_EQ(truncate(huge.c_str(), std::int64_t{2} << 30), 0);
    const struct {
        std::string path;
        const char* text;
    } cases[] = {
        {note, "hello"},         {pipe, nullptr}, {"/dev/zero", nullptr},
        {DataFolder(), nullptr}, {huge, nullptr}, {DataFolder() + "/none", nullptr},
    };
    for (const auto& [path, text] : cases) {
        for (const char* scheme : {"file://", "jar:file://"}) {
            SCOPED_TRACE(scheme + path);
            const auto request = WebRequest::Get(scheme + path);
            EXPECT_FALSE(request->IsDone());
            ASSERT_TRUE(WaitUntil([&] { return request->IsDone(); }));
            if (text) {
                EXPECT_EQ(request->Text(), text);
            } else {
                EXPECT_TRUE(request->IsNetworkError());
                EXPECT_THAT(request->Error(), HasSubstr(path));
            }
        }
    }
    // Refused before a byte is read.
    for (const std::string& path : {huge, std::string("/dev/zero")}) {
        const Testing::ChildRun run = Testing::InChild([&] {
            try {
                Base::Files::ReadRegularFile(path, WebRequest::LARGEST_BODY);
            } catch (const Base::IoError&) {
                return true;
            }
            return false;
        });
        EXPECT_TRUE(run.isDone) << path;
        EXPECT_LT(run.peakGrowth, 16 << 20) << path;
    }
    // For a caller that cannot wait, within the same limits.
    EXPECT_EQ(WebRequest::GetNow("file://" + note)->Text(), "hello");
    EXPECT_TRUE(WebRequest::GetNow("file://" + pipe)->IsNetworkError());
}

TEST_F(Web, ABadAddressEndsInsideTheCall) {
    for (const std::string& url : {server.Url().substr(7), std::string("1.0.3")}) {
        EXPECT_TRUE(WebRequest::Get(url)->IsNetworkError()) << url;
        EXPECT_TRUE(WebRequest::GetNow(url)->IsNetworkError()) << url;
    }
    EXPECT_TRUE(WebRequest::GetNow(server.Url())->IsNetworkError());
}

TEST_F(Web, ARequestDroppedWhileItsBodyArrivesLeavesTheWorkerNothingToWriteInto) {
    // Bodies of several megabytes that arrive in pieces a millisecond apart, so that each drop falls
    // inside one: plain, chunked, and gzip that inflates to many runs for each piece.
    constexpr std::size_t BODY = 8 << 20, PIECE = 64 << 10, CHUNK = 16 << 10;
    const std::string plain = Testing::LoopbackServer::AnswerBytes(200, std::string(BODY, 'x'));
    std::string chunked = "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent < BODY; sent += CHUNK) {
        chunked += "4000\r\n" + std::string(CHUNK, 'y') + "\r\n";
    }
    chunked += "0\r\n\r\n";
    const std::string gzip = Testing::LoopbackServer::AnswerBytes(200, Testing::GzipOfZeros(64 << 20),
                                                                  "Content-Encoding: gzip\r\n");
    const struct {
        std::string answer;
        std::size_t pieceSize;
    } kinds[] = {{plain, PIECE}, {chunked, PIECE}, {gzip, 1 << 10}};
    constexpr int MOMENTS = 16, MILLISECONDS_APART = 8;
    for (int moment = 0; moment < MOMENTS; ++moment) {
        std::vector<std::shared_ptr<WebRequest>> requests;
        for (const auto& [answer, pieceSize] : kinds) {
            for (const bool toFile : {false, true}) {
                server.Trickle(answer, std::chrono::milliseconds(1), pieceSize);
                const auto request = std::make_shared<WebRequest>(server.Url());
                request->downloadFile =
                    toFile ? DataFolder() + "/answer" + std::to_string(requests.size()) : "";
                request->Send();
                requests.push_back(request);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(moment * MILLISECONDS_APART));
        requests.clear();
    }
    // Answers that no request was left to take stay with the first server.
    Testing::LoopbackServer other;
    other.Answer(200, "still here");
    WebRequest last(other.Url());
    Complete(last);
    EXPECT_EQ(last.Text(), "still here");
}

TEST_F(Web, ABodyIsGivenBackOffTheMainThreadWhicheverWayItsRequestEnds) {
    // Unmapping a large body takes milliseconds, and the main thread must not wait for it in a frame: it
    // frees no large block while requests for them are sent, dropped mid-body, aborted, or end and go.
    constexpr std::size_t BODY = 64 << 20, PIECE = 128 << 10;
    const std::string told = Testing::LoopbackServer::AnswerBytes(200, std::string(BODY, 'x'));
    const std::string bomb =
        Testing::LoopbackServer::AnswerBytes(200, GzipBomb(), "Content-Encoding: gzip\r\n");
    const std::string file = DataFolder() + "/body";
    Base::Files::WriteAtomically(file, std::string(BODY, 'z'));
    enum class End { Dropped, Aborted, Whole, Failed };
    const struct {
        const char* kind;
        const std::string* answer;
        std::size_t pieceSize;
        End end;
    } cases[] = {
        {"a told length, dropped mid-body", &told, PIECE, End::Dropped},
        {"a told length, aborted mid-body", &told, PIECE, End::Aborted},
        {"a gzip bomb, dropped mid-body", &bomb, 512, End::Dropped},
        {"a gzip bomb, aborted mid-body", &bomb, 512, End::Aborted},
        {"a told length, whole and then dropped", &told, 0, End::Whole},
        {"a gzip bomb that fails", &bomb, 0, End::Failed},
        {"a local file, dropped while it is read", nullptr, 0, End::Dropped},
        {"a local file, whole and then dropped", nullptr, 0, End::Whole},
    };
    for (const auto& [kind, answer, pieceSize, end] : cases) {
        SCOPED_TRACE(kind);
        if (answer) {
            server.Trickle(*answer, std::chrono::milliseconds(pieceSize ? 1 : 0),
                           pieceSize ? pieceSize : 1 << 20);
        }
        const std::size_t freedBefore = Testing::LargeBlocksFreed();
        auto request = std::make_unique<WebRequest>(answer ? server.Url() : "file://" + file);
        request->Send();
        if (end == End::Whole || end == End::Failed) {
            ASSERT_TRUE(WaitUntil([&] { return request->IsDone(); }));
            EXPECT_EQ(request->Data().size(), end == End::Whole ? BODY : 0);
        } else if (answer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            Step();
            EXPECT_FALSE(request->IsDone());
        }
        if (end == End::Aborted) {
            request->Abort();
        }
        request.reset();
        // Long enough for a local read to be handed over, or found abandoned.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Step();
        if (!IS_MEMORY_SANITIZED) {
            EXPECT_EQ(Testing::LargeBlocksFreed(), freedBefore);
        }
    }
    // And their room is free again.
    WebRequest next(server.Url());
    EXPECT_NO_THROW(next.ExpectLength(WebRequest::LARGEST_BODY));
}

TEST_F(Web, ARequestMayBeAbortedDroppedOrOutliveTheEngine) {
    const auto aborted = WebRequest::Get(server.Url()), survivor = WebRequest::Get(server.Url());
    // Dropped at once, though the worker may have sent it already.
    WebRequest::Get(server.Url());
    ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() >= 2; }));
    aborted->Abort();
    EXPECT_TRUE(aborted->IsNetworkError());
    StopEngine();
    EXPECT_FALSE(survivor->IsDone());
}

}  // namespace
