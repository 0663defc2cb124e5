#include "engine/net/web_request.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "desktop/net/curl_transport.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace {

using Engine::WebRequest;
using testing::HasSubstr;

class Web : public Testing::EngineTest {
protected:
    Web() { Desktop::InstallWeb(); }

    void Complete(WebRequest& request) {
        request.Send();
        ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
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
    // "the plain body, the plain body", compressed by an independent gzip.
    const std::string compressed(
        "\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\xFF\x2B\xC9\x48\x55\x28\xC8\x49\xCC\xCC\x53\x48\xCA\x4F"
        "\xA9\xD4\x51\x28\x41\xE1\x03\x00\x03\xCA\xA1\xBA\x1E\x00\x00\x00",
        39);
    server.Answer(200, compressed, "Content-Encoding: gzip\r\n");
    server.Answer(200, compressed, "Content-Encoding: gzip\r\n");
    WebRequest request(server.Url());
    Complete(request);
    EXPECT_EQ(request.Text(), "the plain body, the plain body");
    EXPECT_THAT(server.Requests().at(0), HasSubstr("gzip"));

    WebRequest download(server.Url());
    download.downloadFile = DataFolder() + "/answer";
    Complete(download);
    EXPECT_EQ(Base::Files::ReadText(download.downloadFile), "the plain body, the plain body");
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

TEST_F(Web, ARedirectToAnotherServerDropsTheCredentials) {
    Testing::LoopbackServer other;
    server.Answer(302, "", "Location: " + other.Url() + "\r\n");
    other.Answer(200, "here");
    WebRequest request(server.Url());
    request.headers = {{"Authorization", "Basic secret"}};
    Complete(request);
    EXPECT_EQ(request.Text(), "here");
    EXPECT_THAT(server.Requests().at(0), HasSubstr("secret"));
    EXPECT_THAT(other.Requests().at(0), testing::Not(HasSubstr("secret")));
}

TEST_F(Web, LocalFilesAndBadAddressesEndInsideTheCall) {
    Base::Files::WriteAtomically(DataFolder() + "/note", "hello");
    EXPECT_EQ(WebRequest::Get("jar:file://" + DataFolder() + "/note")->Text(), "hello");
    for (const std::string& url :
         {server.Url().substr(7), "file://" + DataFolder() + "/none", std::string("1.0.3")}) {
        EXPECT_TRUE(WebRequest::Get(url)->IsNetworkError()) << url;
    }
}

TEST_F(Web, ARequestMayBeAbortedDroppedOrOutliveTheEngine) {
    const auto aborted = WebRequest::Get(server.Url()), survivor = WebRequest::Get(server.Url());
    WebRequest::Get(server.Url());
    ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 2; }));
    aborted->Abort();
    EXPECT_TRUE(aborted->IsNetworkError());
    StopEngine();
    EXPECT_FALSE(survivor->IsDone());
}

}  // namespace
