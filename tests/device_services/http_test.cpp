/*
 * Drives the HTTP client, its repeaters and network waiter, the downloading queue and the geo
 * lookup against a loopback server that gives prepared answers in order. Most tests send through
 * the real transport, wait for the task while the engine runs, then compare the response with the
 * requests the server saw and the files on disk. Two rules recur: a failed transfer has the code
 * -1, and a target file changes only after a complete success, with no partial file left beside
 * it. Because prepared answers are used up in order, the number and order of requests tell whether
 * something was sent again.
 */
#include <map>
#include <regex>
#include <thread>

#include "base/files.h"
#include "desktop/net/curl_transport.h"
#include "device_services/geo/geo_service.h"
#include "device_services/http/downloading_queue.h"
#include "device_services/http/engine_http_client.h"
#include "device_services/http/policies.h"
#include "device_test.h"
#include "services/service_registration.h"
#include "services/settings/statistics_manager.h"
#include "support/compressed.h"
#include "support/loopback_server.h"

namespace {

using namespace Http;
using Engine::NetworkReachability;
using Modules::General::InitializationStatus;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
namespace Files = Base::Files;
namespace Services = Modules::General::Services;

// Promises 100 bytes and delivers five, so the transfer is broken although its status line says
// 200.
constexpr const char* CUT_OFF_ANSWER = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort";
// The first 20 bytes of a gzip stream of 39, made by an independent gzip.
const std::string CUT_GZIP("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\xFF\x2B\xC9\x48\x55\x28\xC8\x49\xCC\xCC\x53",
                           20);

class HttpTest : public Testing::DeviceTest {
protected:
    // The transport is installed after the base fixture has restarted the engine, and the folder
    // must exist before a download can write into it.
    HttpTest() {
        Desktop::InstallWeb();
        Files::CreateFolder(folder);
    }

    template <class T>
    T Await(const Base::Task<T>& task) {
        // Result() rethrows what ended the task, which is why tests can wrap Await in EXPECT_THROW
        // for failures and cancellations.
        EXPECT_TRUE(WaitUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    void AwaitRequests(std::size_t count) {
        // Counts all requests since the server was made, not since the last call. A failed ASSERT
        // leaves just this helper; the test itself goes on.
        ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() >= count; }));
    }

    // The order of these members matters: the client takes its address from the server, and `file`
    // is built from `folder`.
    Testing::LoopbackServer server;
    const std::shared_ptr<EngineHttpClient> client = std::make_shared<EngineHttpClient>(server.Url("//"));
    const std::string folder = DataFolder() + "/downloads";
    const std::string file = folder + "/file";
};

TEST_F(HttpTest, UrlsAreCompletedAndQueriesEscapedInOrder) {
    EXPECT_EQ(client->Get("https://example.org/a")->Url(), "https://example.org/a");
    EXPECT_THROW(client->Get(""), Base::ArgumentError);

    // The header name in lower case must be recognised too, and the tag is handed out without its
    // quotes.
    server.Answer(200, "hello", "etag: \"v7\"\r\n");
    const auto request = SetParameter(SetParameter(client->Get("/find"), "z", 1), "a b", "x&y=é");
    // Changes the same request: setting z again replaces its value but keeps its place, and a
    // parameter without a value is left out. The query is therefore z=2 first, then the escaped
    // pair, with é as its two UTF-8 bytes.
    SetParameter(SetParameter(request, "z", 2), "absent", std::nullopt);
    const auto response = Await(request->SendAsync());

    EXPECT_THAT(server.Requests().at(0), StartsWith("GET /find?z=2&a%20b=x%26y%3D%C3%A9 "));
    EXPECT_EQ(response->ResponseCode(), 200);
    EXPECT_EQ(response->Body(), "hello");
    EXPECT_EQ(response->ETag(), "v7");
}

TEST_F(HttpTest, ARequestStartsWithTheClientsHeadersAndKeepsItsOwn) {
    // Made before the token is set. A request copies the client's headers when it is created, so
    // it has to fetch the new one through UseAuthorizationHeader.
    const auto early = client->Get("/");
    SetBasicAuthorizationToken(*client, "abc");
    EXPECT_FALSE(GetHeader(*early, "Authorization"));
    EXPECT_EQ(GetHeader(*UseAuthorizationHeader(early), "Authorization"), "Basic abc");

    EXPECT_EQ(GetHeader(*IfNonMatch(client->Get("/"), "v1"), "If-None-Match"), "\"v1\"");
    // The If-None-Match set on another request has not leaked into the client's own headers.
    EXPECT_EQ(client->Get("/")->Headers(), (TextMap{{"Authorization", "Basic abc"}}));
}

TEST_F(HttpTest, IfNonMatchSendsAValidEntityTag) {
    // The held tag as a response gives it, as an older one gave it, or as the server sent it.
    const struct {
        // The five held forms come down to two sent ones, strong and weak, and a missing closing
        // quote is put back.
        std::string held, sent;
    } cases[] = {
        {"v1", R"("v1")"},         {R"("v1")", R"("v1")"},     {"W/v1", R"(W/"v1")"},
        {R"(W/"v1)", R"(W/"v1")"}, {R"(W/"v1")", R"(W/"v1")"},
    };
    for (const auto& [held, sent] : cases) {
        EXPECT_EQ(GetHeader(*IfNonMatch(client->Get("/"), held), "If-None-Match"), sent) << held;
        EXPECT_EQ(GetHeader(*IfNonMatch(client->DownloadFile("/", file), held), "If-None-Match"), sent)
            << held;
    }
    // With no tag held, a plain GET sends an empty quoted tag, while a download sends no header at
    // all.
    EXPECT_EQ(GetHeader(*IfNonMatch(client->Get("/"), std::nullopt), "If-None-Match"), "\"\"");
    EXPECT_FALSE(GetHeader(*IfNonMatch(client->DownloadFile("/", file), std::nullopt), "If-None-Match"));
}

TEST_F(HttpTest, APostIsJsonUnlessItSaysOtherwise) {
    server.Answer(201, "made");
    server.Answer(200);
    EXPECT_EQ(Await(client->Post("/new", "{\"a\": 1}")->SendAsync())->Body(), "made");
    // An explicit type must replace the JSON default and not be sent beside it.
    Await(SetHeader(client->Post("/new"), "Content-Type", "text/plain")->SendAsync());

    const Texts requests = server.Requests();
    EXPECT_THAT(requests.at(0), AllOf(StartsWith("POST /new "), HasSubstr("Content-Type: application/json"),
                                      testing::EndsWith("\r\n\r\n{\"a\": 1}")));
    EXPECT_THAT(requests.at(1), AllOf(HasSubstr("Content-Type: text/plain"), Not(HasSubstr("json"))));
}

TEST_F(HttpTest, OnlyAWholeSuccessReplacesTheFile) {
    using Testing::LoopbackServer;
    // Each row gives the server's raw answer, the code the client must report and what the file
    // must hold afterwards. Only a 200 with a whole, non-empty body gives "new". A partial 206, a
    // redirect, which is not followed, and error pages with a body all leave "old".
    const struct {
        std::string answer;
        int code;
        const char* content;
    } cases[] = {
        {LoopbackServer::AnswerBytes(200, "new"), 200, "new"},
        {LoopbackServer::AnswerBytes(200), -1, "old"},
        {LoopbackServer::AnswerBytes(204), 204, "old"},
        {LoopbackServer::AnswerBytes(206, "ne"), 206, "old"},
        {LoopbackServer::AnswerBytes(302, "moved"), 302, "old"},
        {LoopbackServer::AnswerBytes(304), 304, "old"},
        {LoopbackServer::AnswerBytes(400, "<html>bad request"), 400, "old"},
        {LoopbackServer::AnswerBytes(401, "who?"), 401, "old"},
        {LoopbackServer::AnswerBytes(500, "oops"), 500, "old"},
        {CUT_OFF_ANSWER, -1, "old"},
        {LoopbackServer::AnswerBytes(200, CUT_GZIP, "Content-Encoding: gzip\r\n"), -1, "old"},
        // Members that inflate to more than an answer may hold.
        {LoopbackServer::AnswerBytes(200, Testing::GzipOfZeros(64 << 20, 5), "Content-Encoding: gzip\r\n"),
         -1, "old"},
    };
    for (const auto& [answer, code, content] : cases) {
        SCOPED_TRACE(answer);
        // Puts the old content back for each row, or the "new" of the first row would still be
        // there in the later ones.
        Files::WriteAtomically(file, "old");
        server.AnswerRaw(answer);
        EXPECT_EQ(Await(client->DownloadFile("/file", file)->SendAsync())->ResponseCode(), code);
        EXPECT_EQ(Files::ReadText(file), content);
        // The target is the only file left in the folder, so failed downloads have cleaned up
        // their partial files.
        EXPECT_EQ(Files::List(folder), Texts{file});
    }
    // Four rows report -1 but three errors are logged: one of those results comes without a log
    // entry.
    EXPECT_EQ(TakeErrors(), Texts(3, "Network exception"));
}

TEST_F(HttpTest, ABrokenAnswerGivesNoBody) {
    for (const std::string& answer :
         {std::string(CUT_OFF_ANSWER),
          Testing::LoopbackServer::AnswerBytes(200, CUT_GZIP, "Content-Encoding: gzip\r\n")}) {
        server.AnswerRaw(answer);
        const auto response = Await(client->Get("/")->SendAsync());
        EXPECT_EQ(response->ResponseCode(), -1);
        // Nothing of the part that did arrive, such as "short", may be passed on as a body.
        EXPECT_EQ(response->Body(), "");
    }
    EXPECT_EQ(TakeErrors(), Texts(2, "Network exception"));
}

TEST_F(HttpTest, ASilentServerIsANetworkError) {
    // No answer is prepared, so the request ends by the client's time limit.
    EXPECT_EQ(Await(client->Get("/")->SendAsync())->ResponseCode(), -1);
    EXPECT_EQ(TakeErrors(), Texts{"Network exception"});
}

/// Sends nothing: the test ends each request by hand, on the main thread, as the network would in a frame.
class HeldTransport final : public Engine::IWebTransport {
public:
    struct Transfer final : IWebTransport::Transfer {
        // The flag belongs to the transport, which must therefore outlive its transfers.
        explicit Transfer(bool& isEnded) : isEnded(isEnded) {}
        // Destruction is the sign that a transfer was given up, which lets the test see that a
        // cancellation reaches the transport and does not merely end the task.
        ~Transfer() override { isEnded = true; }
        bool& isEnded;
    };

    std::unique_ptr<IWebTransport::Transfer> Start(Engine::WebRequest& started) override {
        // Keeps the latest request only, and does not own it: the test may finish it while it is
        // still running.
        request = &started;
        isEnded = false;
        return std::make_unique<Transfer>(isEnded);
    }

    Engine::WebRequest* request = nullptr;
    bool isEnded = false;
};

TEST_F(HttpTest, AnAnswerOrACancellationEndsTheTaskInTheNextFrame) {
    const auto transport = std::make_shared<HeldTransport>();
    Base::Slot<Engine::IWebTransport>::Install(transport);
    const auto answered = client->Get("/")->SendAsync();
    // Ten frames without an answer show that the task does not end by itself; after Finish one
    // frame is enough.
    Step(10);
    ASSERT_FALSE(answered.IsCompleted());
    transport->request->Finish(200, {});
    Step();
    EXPECT_TRUE(answered.IsSucceeded());

    const Base::CancellationSource source;
    const auto cancelled = client->Get("/")->SendAsync(source.Token());
    Step(10);
    // The task ends in the next frame, and the transfer is destroyed along with it.
    source.Cancel();
    Step();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_TRUE(transport->isEnded);
}

TEST_F(HttpTest, StoppingTheEngineDuringADownloadLeavesNothingBehind) {
    client->DownloadFile("/file", file)->SendAsync();
    // The server must have the request before the engine stops, or the test would stop a download
    // that had not yet begun.
    AwaitRequests(1);
    StopEngine();
    EXPECT_EQ(Files::List(folder), Texts{});
}

TEST_F(HttpTest, StoppingTheEngineWhileADownloadsBodyArrivesLeavesNothingBehind) {
    // Eight megabytes in pieces a millisecond apart, so that each stop falls inside the body.
    const std::string answer = Testing::LoopbackServer::AnswerBytes(200, std::string(8 << 20, 'x'));
    // The stops come at 0, 15, and so on up to 105 milliseconds. Eight megabytes in pieces of 64
    // KB are 128 pieces, at least 127 milliseconds in all, so even the last stop finds the body
    // unfinished.
    constexpr int MOMENTS = 8, MILLISECONDS_APART = 15;
    for (int moment = 0; moment < MOMENTS; ++moment) {
        server.Trickle(answer, std::chrono::milliseconds(1), 64 << 10);
        client->DownloadFile("/file", file)->SendAsync();
        // The server lives through the restarts and its count goes on growing, so round 0 waits
        // for one request and round 7 for eight.
        AwaitRequests(moment + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment * MILLISECONDS_APART));
        StopEngine();
        EXPECT_EQ(Files::List(folder), Texts{}) << "stopped after " << moment * MILLISECONDS_APART << " ms";
        RestartEngine();
        // The transport is installed again after the restart, as in the fixture's constructor.
        Desktop::InstallWeb();
    }
}

TEST_F(HttpTest, WhatAKilledDownloadLeftIsClearedAtTheNextStart) {
    client->DownloadFile("/file", file)->SendAsync();
    AwaitRequests(1);
    // Taken during the download, so that the test uses the real name of a partial file without
    // having to know how it is built.
    const Texts growing = Files::List(folder);
    ASSERT_EQ(growing.size(), 1u);
    StopEngine();
    // As a killed game leaves them: this one's, and files of somebody else, who may name a file as an older
    // version named its downloads.
    const Texts left = {growing[0], file + ".0123456789abcdef0123456789abcdef.part", file + ".notes.part"};
    // Stopping has removed the partial file, so it is written again by hand, beside two others
    // that merely look similar.
    for (const std::string& path : left) {
        Files::WriteAtomically(path, "part");
    }
    Files::DeleteUnfinishedWrites(folder);
    // Only the first is removed: ending in .part, even after 32 hexadecimal digits, is not enough
    // to count as one of ours.
    EXPECT_EQ(Files::List(folder), Texts(left.begin() + 1, left.end()));
}

TEST_F(HttpTest, ARepeaterTriesAgainAfterErrorCodesOnly) {
    // Answers are used up in order. The first send gets 500, tries again and ends with 404 after
    // two requests; the second gets 503 and then 304, four in all. The third meets the broken
    // answer and returns -1 at the fifth, so a network failure is not repeated.
    for (const int code : {500, 404, 503, 304}) {
        server.Answer(code);
    }
    server.AnswerRaw(CUT_OFF_ANSWER);
    const auto repeater = SetDelay(AddUniformRepeater(client->Get("/")), 10);
    for (const auto& [code, sent] : {std::pair{404, 2u}, {304, 4u}, {-1, 5u}}) {
        EXPECT_EQ(Await(repeater->SendAsync())->ResponseCode(), code);
        EXPECT_EQ(server.Requests().size(), sent);
    }
    EXPECT_EQ(TakeErrors(), Texts{"Network exception"});
}

TEST_F(HttpTest, GrowingPausesAreCappedAndCanBeCancelled) {
    Texts pauses;
    Engine::Log::Received->Add([&](const std::string& text, const std::string&, Engine::LogType) {
        if (text.starts_with("[BaseRepeater]")) {
            // The pauses are read from the repeater's log line, where the length is the seventh
            // word. A change to that message changes what this collects.
            pauses.push_back(Base::Split(text, ' ').at(6));
        }
    });
    // Seven are just enough: three for the first send, with its two pauses, and four for the
    // endless one.
    for (int i = 0; i < 7; ++i) {
        server.Answer(500);
    }
    EXPECT_EQ(Await(SetBaseDelay(AddIncrementalRepeater(client->Get("/")), 10)->SendAsync())->ResponseCode(),
              500);
    // Empties the list too, so that the second send is counted from zero.
    EXPECT_EQ(std::exchange(pauses, {}), (Texts{"10", "20"}));

    const Base::CancellationSource source;
    // The pauses grow from 1000 to 2000, and the next would pass the limit, so it and those after
    // it stay at 2500.
    const auto send =
        MakeInfinity(SetMaxDelay(AddIncrementalRepeater(client->Get("/")), 2500))->SendAsync(source.Token());
    ASSERT_TRUE(WaitUntil([&] { return pauses.size() == 4; }));
    // Cancels during the fourth pause, which must end the task without another request.
    source.Cancel();
    EXPECT_THROW(Await(send), Base::OperationCanceledError);
    EXPECT_EQ(pauses, (Texts{"1000", "2000", "2500", "2500"}));
    // The log listener refers to the local `pauses`, so the engine is stopped while that still
    // exists.
    StopEngine();
}

TEST_F(HttpTest, TheWaiterHoldsARequestUntilTheNetworkIsBack) {
    // Set before anything is sent, so both waiters find the network gone and hold their requests
    // back.
    Engine::Application::SetReachability(NetworkReachability::NotReachable);
    server.Answer(200);
    const Base::CancellationSource source;
    const auto kept = AddInternetReachabilityWaiter(client->Get("/"))->SendAsync();
    const auto dropped = AddInternetReachabilityWaiter(client->Get("/"))->SendAsync(source.Token());
    // Cancelled by the same source as `dropped`, but a cancelled delay of this kind counts as
    // succeeded, not as cancelled.
    const auto pause = TaskExtensions::DelayWithoutException(60'000, source.Token());
    StepSeconds(3);
    source.Cancel();
    Step(2);
    EXPECT_TRUE(dropped.IsCanceled());
    EXPECT_TRUE(pause.IsSucceeded());
    EXPECT_TRUE(server.Requests().empty());

    // A mobile connection is enough to release the waiter. Only one answer is prepared, and only
    // the request that was kept uses it.
    Engine::Application::SetReachability(NetworkReachability::Carrier);
    EXPECT_EQ(Await(kept)->ResponseCode(), 200);
}

TEST_F(HttpTest, OnlyTheMainThreadCanPostToItself) {
    int sum = 0;
    const Base::Callback<void(int, int)> add = [&](int first, int second) { sum = first + second; };
    TaskExtensions::PostToOnEngineThread(add, 2, 3);
    // Posting defers the call even on the main thread; it runs in the next frame.
    EXPECT_EQ(sum, 0);
    Step();
    EXPECT_EQ(sum, 5);

    // A pool thread has no synchronization context to post to, so the call throws there, and Await
    // rethrows it here.
    EXPECT_THROW(Await(Base::RunInPool([&] { TaskExtensions::PostToOnEngineThread(add, 1, 1); })),
                 Base::NullReferenceError);
    Step();
    EXPECT_EQ(TakeErrors(), Texts{"Current SynchronizationContext is null."});
}

TEST_F(HttpTest, TheQueueDownloadsInOrderEachWithItsOwnTag) {
    Files::WriteAtomically(file, "old");
    // Four answers for three requests that reach the server: `broken` has no address and fails
    // before sending, while `gone` gets the 500, is tried again and ends with the 404.
    server.Answer(304, "", "ETag: \"v1\"\r\n");
    server.Answer(200, "fresh", "ETag: \"v2\"\r\n");
    server.Answer(500, "", "ETag: \"v3\"\r\n");
    server.Answer(404, "", "ETag: \"v3\"\r\n");
    const DownloadFileRequest held("/held", file, "v1"), broken("", file), fresh("/fresh", folder + "/fresh"),
        gone("/gone", file);
    const auto queue = std::make_shared<DownloadingQueue>(client);
    // The braces copy the requests, yet the tasks of the originals complete below: the copies
    // share their task.
    for (const auto& request : {held, broken, fresh, gone}) {
        queue->Enqueue(request);
    }

    using testing::FieldsAre;
    // A 304 gives the tag but no path, since no file was written. A 404 gives neither, although
    // that answer carried a tag.
    EXPECT_THAT(Await(held.Task()), FieldsAre(304, std::nullopt, "v1"));
    EXPECT_THROW(Await(broken.Task()), Base::ArgumentError);
    EXPECT_THAT(Await(fresh.Task()), FieldsAre(200, fresh.Path(), "v2"));
    EXPECT_THAT(Await(gone.Task()), FieldsAre(404, std::nullopt, std::nullopt));
    EXPECT_THAT(server.Requests().at(0), HasSubstr("If-None-Match: \"v1\"\r\n"));
    // The tag held for the first request must not be sent with the next one.
    EXPECT_THAT(server.Requests().at(1), Not(HasSubstr("If-None-Match")));
    EXPECT_EQ(Files::ReadText(file), "old");
    EXPECT_FALSE(queue->InProgress());
}

/// Answers a GET of one of `tags`, which are given as they are sent, as a server does: 304 when its
/// If-None-Match lists a valid entity tag that matches, weakly, the current one, and 200 otherwise.
Testing::LoopbackServer::Responder ConditionalServer(std::map<std::string, std::string> tags) {
    return [tags = std::move(tags)](const std::string& request) {
        const std::string path = Base::Split(request, ' ').at(1), tag = tags.at(path);
        const std::regex condition("\r\nIf-None-Match: ([^\r]*)\r\n");
        // Group 1 takes the weak mark and group 2 the text between the quotes. The raw string has
        // a delimiter of its own because the pattern itself contains a parenthesis followed by a
        // quote.
        const std::regex entityTag(R"tag(^\s*(W/)?"([^"]*)"\s*$)tag");
        std::smatch header, listed, current;
        std::regex_match(tag, current, entityTag);
        bool matches = false;
        if (std::regex_search(request, header, condition)) {
            for (const std::string& item : Base::Split(header[1].str(), ',')) {
                // The match is tested first because `listed` holds the item's groups only if it
                // succeeds. Comparing group 2 alone ignores the weak mark, so W/"a" matches "a",
                // while an unquoted a is no valid tag and matches nothing.
                matches |= std::regex_match(item, listed, entityTag) && listed[2] == current[2];
            }
        }
        const std::string eTag = "ETag: " + tag + "\r\n";
        return matches ? Testing::LoopbackServer::AnswerBytes(304, "", eTag)
                       : Testing::LoopbackServer::AnswerBytes(200, "new", eTag);
    };
}

TEST_F(HttpTest, ACopyWhoseTagStillMatchesIsNotDownloadedAgain) {
    server.RespondWith(ConditionalServer({{"/strong", R"("v1")"}, {"/weak", R"(W/"6b3359bd-c350")"}}));
    // A strong tag is handed out bare and a weak one with its W/ mark but no quotes. Each form is
    // then given back as held, and must bring a 304 if it is current and a 200 if it is not.
    const struct {
        const char* url;
        OptionalText held;
        int code;
        std::string eTag;
    } cases[] = {
        {"/strong", std::nullopt, 200, "v1"},
        {"/strong", "v1", 304, "v1"},
        {"/strong", "v0", 200, "v1"},
        {"/weak", std::nullopt, 200, "W/6b3359bd-c350"},
        {"/weak", "W/6b3359bd-c350", 304, "W/6b3359bd-c350"},
        // As an older reader kept it.
        {"/weak", R"(W/"6b3359bd-c350)", 304, "W/6b3359bd-c350"},
    };
    const auto queue = std::make_shared<DownloadingQueue>(client);
    for (const auto& [url, held, code, eTag] : cases) {
        SCOPED_TRACE(std::string(url) + " " + held.value_or("without a tag"));
        // Renewed for each row, so that "new" can only come from that row's own download.
        Files::WriteAtomically(file, "old");
        const DownloadFileRequest request(url, file, held);
        queue->Enqueue(request);
        const DownloadFileResponse response = Await(request.Task());
        EXPECT_EQ(response.ResponseCode, code);
        EXPECT_EQ(response.ETag, eTag);
        EXPECT_EQ(Files::ReadText(file), code == 304 ? "old" : "new");
    }
    // A strong tag whose text begins like a weak one, given back as the response held it.
    server.RespondWith(ConditionalServer({{"/odd", R"("W/x")"}}));
    OptionalText held;
    // The first pass holds no tag and gets 200, the second holds what the first returned and must
    // get 304. If the quotes were simply dropped, "W/x" would read as a weak x, be sent as W/"x",
    // and fail to match.
    for (const int code : {200, 304}) {
        const DownloadFileRequest request("/odd", file, held);
        queue->Enqueue(request);
        const DownloadFileResponse response = Await(request.Task());
        EXPECT_EQ(response.ResponseCode, code);
        held = response.ETag;
    }
}

TEST_F(HttpTest, AServerThatTricklesHoldsTheQueueOnlyUntilTheDeadline) {
    Files::WriteAtomically(file, "old");
    // Fast enough for the stall limit, and far too slow to end within the deadline.
    server.Trickle("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'x'),
                   std::chrono::milliseconds(50));
    server.Answer(200, "fresh");
    // The deadline covers the whole transfer, so a server that keeps sending a little cannot
    // prolong it.
    client->SetDeadlineSeconds(1);
    const DownloadFileRequest slow("/slow", file), next("/next", folder + "/next");
    const auto queue = std::make_shared<DownloadingQueue>(client);
    queue->Enqueue(slow);
    queue->Enqueue(next);

    using testing::FieldsAre;
    EXPECT_THAT(Await(slow.Task()), FieldsAre(-1, std::nullopt, std::nullopt));
    // The queue goes on after the failure. The slow download was not tried again, as a second
    // attempt would have used up the answer meant for this one.
    EXPECT_THAT(Await(next.Task()), FieldsAre(200, next.Path(), std::nullopt));
    EXPECT_EQ(Files::ReadText(file), "old");
    EXPECT_EQ(Files::ReadText(next.Path()), "fresh");
    EXPECT_EQ(Files::List(folder).size(), 2u);
    EXPECT_EQ(TakeErrors(), Texts{"Network exception"});
}

TEST_F(HttpTest, CancellingTheQueueEndsEveryRequestAndKeepsTheFile) {
    Files::WriteAtomically(file, "old");
    const Base::CancellationSource source;
    const DownloadFileRequest running("/a", file), waiting("/b", file), late("/c", file);
    const auto queue = std::make_shared<DownloadingQueue>(client);
    // Given to the queue before anything is added, so it covers the running download, the waiting
    // one and the one that comes after the cancellation.
    queue->SetExecutionCancellationToken(source.Token());
    queue->Enqueue(running);
    queue->Enqueue(waiting);
    // Makes sure that /a is under way and /b still waits behind it, which are two different paths
    // to being cancelled.
    AwaitRequests(1);

    source.Cancel();
    Step(2);
    queue->Enqueue(late);
    for (const auto& request : {running, waiting, late}) {
        EXPECT_TRUE(request.Task().IsCanceled()) << request.Url();
    }
    // Neither /b nor /c was sent.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Files::List(folder), Texts{file});
    EXPECT_EQ(Files::ReadText(file), "old");
}

TEST_F(HttpTest, ARequestsOwnTokenCancelsItsTaskButNotTheDownload) {
    server.Answer(200, "new");
    const Base::CancellationSource source;
    const DownloadFileRequest request("/a", file, {}, source.Token());
    // Cancelled before it is queued: the task ends as cancelled, yet the queue still fetches the
    // file.
    source.Cancel();
    // The test keeps no reference to the queue, so the work under way has to keep alive what it
    // needs.
    std::make_shared<DownloadingQueue>(client)->Enqueue(request);
    // Watches the file because the task has already ended and says nothing about the download.
    EXPECT_TRUE(WaitUntil([&] { return Files::Exists(file); }));
    EXPECT_TRUE(request.Task().IsCanceled());
}

class Geo : public HttpTest {
protected:
    using Statistics = Modules::General::StatisticsManager;

    static constexpr const char* KEY = "c2VjcmV0OmtleQ==";

    // Runs after every test of this fixture, failed lookups included: the key must not appear in
    // the log.
    ~Geo() override { EXPECT_FALSE(WasLogged(KEY)); }

    // Not part of the constructor, because one test starts the service before the statistics are
    // registered.
    void Configure() {
        Services::CreateServiceSingleton<Modules::General::IStatisticsManager, Statistics>();
        Modules::Utilities::GeoSettings::Instance().Endpoint = server.Url();
        Modules::Utilities::GeoSettings::Instance().AuthKey = KEY;
    }

    // Runs one lookup to its end and returns its status, or None if nothing is reported in time.
    // Success arrives through a callback without arguments, any other outcome through the one that
    // brings a status. Both write to a local, so the wait must come before the return.
    InitializationStatus Start() {
        std::optional<InitializationStatus> result;
        Modules::Utilities::GeoService service;
        service.InitilizeService(
            Services::Container(), [&] { result = InitializationStatus::Success; },
            [&](auto&, InitializationStatus status) { result = status; });
        EXPECT_TRUE(WaitUntil([&] { return result.has_value(); }));
        return result.value_or(InitializationStatus::None);
    }
};

TEST_F(Geo, EveryAnswerLetsTheGameStart) {
    using enum InitializationStatus;
    // The status may come as a word or a number, and unknown fields or a null city do no harm.
    // NOT_FOUND is a proper answer with no country, hence Success; a success without an address,
    // an unreadable body or a 401 gives a Warning.
    const struct {
        int code;
        const char* body;
        InitializationStatus status;
        const char* country;
    } cases[] = {
        {200, R"({"status": "SUCCESS", "place": {"latitude": 1.5, "address": {"country_code": "pt"}}})",
         Success, "pt"},
        {200, R"({"status": 1, "extra": [], "place": {"address": {"city": null, "country_code": "no"}}})",
         Success, "no"},
        {200, R"({"status": "NOT_FOUND", "place": null})", Success, ""},
        {200, R"({"status": "SUCCESS", "place": {}})", Warning, ""},
        {200, "<html>", Warning, ""},
        {200, "", Warning, ""},
        {401, R"({"status": "NOT_FOUND"})", Warning, ""},
    };
    Configure();
    for (const auto& [code, body, status, country] : cases) {
        SCOPED_TRACE(body);
        // A country that is already known ends the lookup without a request, so the one found by
        // the row before has to be cleared.
        Services::StatisticsManager()->SetCountryCode("");
        server.Answer(code, body);
        EXPECT_EQ(Start(), status);
        EXPECT_EQ(Services::StatisticsManager()->CountryCode(), country);
    }
    EXPECT_THAT(server.Requests().at(0),
                AllOf(StartsWith("GET /geo "), HasSubstr("Authorization: Basic " + std::string(KEY))));
}

TEST_F(Geo, ALookupThatOutlastsItsDeadlineEndsInAWarning) {
    Configure();
    // No answer is prepared, so the lookup ends by its own deadline, and with a warning that does
    // not hold up the start of the game.
    EXPECT_EQ(Start(), InitializationStatus::Warning);
    EXPECT_LT(Engine::Time::RealTimeSinceStart(), Modules::Utilities::GeoService::DEADLINE_SECONDS + 1);
    // On a slow machine the engine's own time-out comes first, and is logged.
    TakeErrors();
}

TEST_F(Geo, NothingIsAskedWithoutStatisticsNetworkOrNeed) {
    // Without a statistics manager there is nowhere to put the country, and this is the one case
    // that ends in Failed.
    EXPECT_EQ(Start(), InitializationStatus::Failed);
    Configure();
    Engine::Application::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Start(), InitializationStatus::Warning);
    // The network is still gone here, yet the result is Success: a known country is looked at
    // before the connection is.
    Services::StatisticsManager()->SetCountryCode("pt");
    EXPECT_EQ(Start(), InitializationStatus::Success);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
