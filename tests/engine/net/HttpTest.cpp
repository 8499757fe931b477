/*
 * Drives the HTTP client against a real local server: a test starts a request with Http::Get,
 * calls Http::Poll until the request is done, then compares its result, status, error and body.
 * Tests on the HttpTest fixture share one server for the suite, while the TLS test makes its own.
 * Http's counters are global, so the fixture's TearDown frees held replies and polls until nothing
 * is in flight; a leftover request would be counted by the next test. The waits have a deadline,
 * so a reply that gets lost fails a test rather than blocking the run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/net/Http.h"
#include "tests/engine/net/TestServer.h"

using namespace engine;
using engine::test::TestServer;

namespace {

// Longer than the one-second limits set on single requests below, so those limits run out well
// before a wait gives up.
constexpr auto kWaitLimit = std::chrono::seconds(10);

// Polls like the frame loop does until the request is delivered (bounded).
bool PollUntilDone(const HttpRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        Http::Poll();
        // The second check skips the sleep when the Poll just above has delivered the request.
        if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks again rather than reporting a timeout, so a request delivered by the last poll before
    // the deadline still counts.
    return request.IsDone();
}

// Cancelled requests never become done, so the in-flight count is the only thing a test can wait
// on for them.
bool PollUntilNothingInFlight() {
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (Http::InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Http::InFlight() == 0;
}

// Deliberately does not call Poll: the caller gets to inspect a request whose transfer has ended
// but whose result is not yet delivered.
bool WaitUntilReadyForPoll(int count) {
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (Http::ReadyForPoll() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Http::ReadyForPoll() >= count;
}

// Gives a failed EXPECT_STREQ readable names to print instead of enum numbers.
const char* Name(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

// The server is static because gtest builds a new fixture object for each test, while starting a
// server per test would repeat the bind and the thread start.
class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new TestServer(); }
    static void TearDownTestSuite() {
        // Shutdown comes before the delete so that the client has let go of its transfers before
        // the server's thread is joined.
        Http::Shutdown();
        delete server_;
        server_ = nullptr;
    }
    void TearDown() override {
        // Must precede the polling: a request still held in "/hang" would otherwise stay in flight
        // until the wait ran out and fail the test.
        server_->ReleaseHung();
        EXPECT_TRUE(PollUntilNothingInFlight());
    }

    static std::string Url(const std::string& path) { return server_->Url(path); }
    static TestServer& Server() { return *server_; }

private:
    static TestServer* server_;
};

TestServer* HttpTest::server_ = nullptr;

// One row of the outcome table. An unset body means the text is not compared, which differs from
// an empty string, which would demand an empty body.
struct ReplyCase {
    const char* path;
    HttpOptions options;
    HttpResult result;
    long status;
    const char* error;  // exact text; nullptr when only its presence is checked
    std::optional<std::string> body;
};

TEST_F(HttpTest, EachKindOfReplyEndsInItsOutcome) {
    // The default body limit is inclusive: 1048576 bytes succeed and 1048577 fail.
    const std::size_t mib = 1024 * 1024;
    // Rows come in pairs around a limit: "/hop/5" still arrives, while "/hop/6" needs one redirect
    // too many and keeps the 302 as its status. Likewise an 11-byte body passes with a limit of 11
    // and fails with 10. A body that breaks off or grows too long keeps status 200, since the
    // headers had already arrived.
    const ReplyCase cases[] = {
        {"/json", {}, HttpResult::Success, 200, "", test::kSettingsJson},
        {"/text", {}, HttpResult::Success, 200, "", test::kEchoText},
        {"/missing",
         {},
         HttpResult::ProtocolError,
         404,
         "HTTP/1.1 404 Not Found",
         "no such record"},
        {"/broken", {}, HttpResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", {}},
        {"/hop/5", {}, HttpResult::Success, 200, "", "arrived"},
        {"/hop/6", {}, HttpResult::ProtocolError, 302, nullptr, {}},
        {"/loop", {}, HttpResult::ProtocolError, 302, nullptr, {}},
        {"/partial", {}, HttpResult::DataProcessingError, 200, nullptr, test::kPartialBody},
        {"/big/1048576", {}, HttpResult::Success, 200, "", std::string(mib, 'x')},
        {"/big/1048577", {}, HttpResult::DataProcessingError, 200, nullptr, {}},
        {"/big/11", {0, 11}, HttpResult::Success, 200, "", "xxxxxxxxxxx"},
        {"/big/11", {0, 10}, HttpResult::DataProcessingError, 200, nullptr, {}},
    };
    for (const ReplyCase& c : cases) {
        // The limit is part of the trace because "/big/11" appears twice and the path alone would
        // not tell the rows apart.
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.options.maxBodyBytes));
        auto request = Http::Get(Url(c.path), c.options);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_STREQ(Name(request->result()), Name(c.result));
        EXPECT_EQ(request->status(), c.status);
        // An empty expected text is a real check: successful rows must leave no error behind.
        if (c.error) {
            EXPECT_EQ(request->error(), c.error);
        } else {
            EXPECT_FALSE(request->error().empty());
        }
        // For "/partial" this checks that the bytes received before the break stay readable
        // although the request failed.
        if (c.body) {
            EXPECT_EQ(request->text(), *c.body);
        }
    }
}

// No HTTP response exists in these cases, so the status stays 0. Get must still return a request
// object, even for a malformed or empty link, because the failure is read from it.
TEST_F(HttpTest, LinksThatCannotBeFetchedAreConnectionErrors) {
    const std::string port = std::to_string(test::ClosedPort());
    const std::string cases[] = {
        "http://127.0.0.1:" + port + "/json",  // nothing listens
        "ftp://127.0.0.1:" + port + "/json",   // protocol not allowed
        "gopher://127.0.0.1:" + port + "/",
        "http://exa mple.invalid/",  // not a URL
        "",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        auto request = Http::Get(url);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_STREQ(Name(request->result()), "ConnectionError");
        EXPECT_FALSE(request->error().empty());
        EXPECT_EQ(request->status(), 0);
    }
}

// File links work when asked for directly, as FileLinksReadLocalFiles shows, so redirects need a
// rule of their own. "/to-file" redirects to the passwd file, whose text would contain "root:".
TEST_F(HttpTest, ARedirectCannotReachALocalFile) {
    auto request = Http::Get(Url("/to-file"));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_STREQ(Name(request->result()), "ConnectionError");
    EXPECT_EQ(request->text().find("root:"), std::string::npos);
}

TEST_F(HttpTest, CompletionIsDeliveredOnlyByPoll) {
    auto request = Http::Get(Url("/json"));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(Http::InFlight(), 1);

    // Waits without polling, so the transfer is finished while the request must still look
    // untouched.
    ASSERT_TRUE(WaitUntilReadyForPoll(1));
    EXPECT_FALSE(request->IsDone());
    EXPECT_STREQ(Name(request->result()), "InProgress");
    EXPECT_TRUE(request->text().empty());

    // One call is enough, since the request was already counted as ready.
    Http::Poll();
    EXPECT_TRUE(request->IsDone());
    EXPECT_STREQ(Name(request->result()), "Success");
    EXPECT_EQ(request->text(), test::kSettingsJson);
    EXPECT_EQ(Http::InFlight(), 0);
    EXPECT_EQ(Http::ReadyForPoll(), 0);
}

TEST_F(HttpTest, FileLinksReadLocalFiles) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/http_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/settings.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the request reads it.
    std::ofstream(path) << test::kSettingsJson;

    auto found = Http::Get("file://" + path);
    auto missing = Http::Get("file://" + std::string(folder) + "/absent.json");
    ASSERT_TRUE(PollUntilDone(*found));
    ASSERT_TRUE(PollUntilDone(*missing));
    // Removed only once both requests have ended, so the read cannot race with the deletion.
    std::filesystem::remove_all(folder);

    EXPECT_STREQ(Name(found->result()), "Success");
    EXPECT_EQ(found->text(), test::kSettingsJson);
    EXPECT_STREQ(Name(missing->result()), "ConnectionError");
    EXPECT_NE(missing->error().find("absent.json"), std::string::npos) << missing->error();
}

TEST_F(HttpTest, AReplyThatNeverComesHoldsUpNoOtherRequest) {
    auto hung = Http::Get(Url("/hang"));
    auto dropped = Http::Get(Url("/hang"));
    // Makes sure both requests are inside the handler, so the cancelling below hits running
    // transfers and not ones still connecting.
    ASSERT_TRUE(Server().WaitForHungRequests(2));

    auto quick = Http::Get(Url("/text"));
    ASSERT_TRUE(PollUntilDone(*quick));
    EXPECT_EQ(quick->text(), test::kEchoText);
    EXPECT_FALSE(hung->IsDone());

    // Disposing or dropping a running request cancels it; neither is ever delivered.
    hung->Dispose();
    dropped.reset();
    EXPECT_TRUE(PollUntilNothingInFlight());
    // A disposed request stays not done, so code that loops on IsDone alone would never finish.
    EXPECT_FALSE(hung->IsDone());
    EXPECT_TRUE(hung->text().empty());
}

// After completion, Dispose drops the text and the error but leaves IsDone true, unlike disposing
// a running request.
TEST_F(HttpTest, DisposeReleasesAFinishedRequest) {
    auto request = Http::Get(Url("/json"));
    ASSERT_TRUE(PollUntilDone(*request));
    request->Dispose();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->text().empty());
    EXPECT_TRUE(request->error().empty());
}

TEST_F(HttpTest, ATimeLimitEndsAReplyThatNeverComes) {
    auto request = Http::Get(Url("/hang"), {.timeoutSeconds = 1});
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_STREQ(Name(request->result()), "ConnectionError");
    EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, AServerThatDripsBytesCannotHoldARequest) {
    // The overall limit is far off: the low-speed limit ends it.
    auto request = Http::Get(Url("/drip"), {.timeoutSeconds = 60, .lowSpeedSeconds = 1});
    // The 60 second limit lies beyond the 10 second bound of this wait, so a request that ends
    // here was not ended by the overall limit.
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_STREQ(Name(request->result()), "ConnectionError");
    EXPECT_NE(request->error().find("too slow"), std::string::npos) << request->error();
}

TEST_F(HttpTest, ShutdownCancelsARequestThatNeverAnswers) {
    auto hung = Http::Get(Url("/hang"));
    ASSERT_TRUE(Server().WaitForHungRequests(1));

    Http::Shutdown();
    // No Poll in between: Shutdown itself finishes the request, whereas Dispose leaves it
    // undelivered.
    EXPECT_TRUE(hung->IsDone());
    EXPECT_STREQ(Name(hung->result()), "ConnectionError");
    EXPECT_EQ(hung->error(), "Request cancelled");
    EXPECT_EQ(Http::InFlight(), 0);

    // A second Shutdown with nothing running must do no harm, and the next Get must bring the
    // client back to work.
    Http::Shutdown();
    auto after = Http::Get(Url("/text"));
    ASSERT_TRUE(PollUntilDone(*after));
    EXPECT_EQ(after->text(), test::kEchoText);
}

TEST(HttpTls, AServerCertificateNoAuthorityVouchesForIsRefused) {
    // Declared before the request, so the server outlives it.
    TestServer server(TestServer::Tls{});
    auto request = Http::Get(server.Url("/text"));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_STREQ(Name(request->result()), "ConnectionError");
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_TRUE(request->text().empty());
}

}  // namespace
