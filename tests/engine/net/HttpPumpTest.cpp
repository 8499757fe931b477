/*
 * Checks that finished HTTP transfers reach game code through the engine's frame step. A transfer
 * completes on a worker, waits as ready, and is delivered when Step runs a frame, which also
 * resumes a coroutine awaiting it. The tests therefore first wait for readiness without polling,
 * then step exactly once. Requests use file links to a temporary file, so no server is needed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpPump.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Generous upper bound for a stuck transfer; a normal run leaves the loop as soon as the transfer
// is ready.
constexpr auto kWaitLimit = std::chrono::seconds(10);

// Waits (bounded) until a worker has finished a transfer that no frame has delivered yet.
bool WaitUntilReadyForPoll() {
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (Http::ReadyForPoll() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Http::ReadyForPoll() >= 1;
}

class Fetcher : public Component {
public:
    // The link is taken by value so that the coroutine frame owns it. Callers pass a temporary
    // string, which is gone once their statement ends.
    Routine Fetch(std::string url) {
        std::shared_ptr<HttpRequest> request = HttpGet(url);
        co_await AwaitRequest(request);
        // Nothing below the await runs before delivery, so a resumedFrame of 0 means the routine
        // is still suspended.
        resumedFrame = Time::frameCount();
        result = request->result();
        body = request->text();
    }
    uint64_t resumedFrame = 0;
    HttpResult result = HttpResult::InProgress;
    std::string body;
};

class HttpPumpTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time from sharing a file.
        file = fs::temp_directory_path() / ("http-pump-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(file) << "pumped body";
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove(file);
    }
    fs::path file;
};

TEST_F(HttpPumpTest, HttpGetStartsThePump) {
    // The pump is not part of a fresh engine; the first HttpGet adds it.
    EXPECT_EQ(Engine::Get().FindSystem<HttpPump>(), nullptr);
    auto request = HttpGet("file://" + file.string());
    EXPECT_NE(Engine::Get().FindSystem<HttpPump>(), nullptr);
    ASSERT_TRUE(WaitUntilReadyForPoll());
    Step();
    EXPECT_TRUE(request->IsDone());
}

TEST_F(HttpPumpTest, ARoutineResumesInTheFrameThatDeliversItsRequest) {
    Fetcher& fetcher = Make("Fetcher").AddComponent<Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch("file://" + file.string()));
    ASSERT_TRUE(WaitUntilReadyForPoll());
    EXPECT_EQ(fetcher.resumedFrame, 0u);  // nothing is delivered between frames
    Step();
    EXPECT_EQ(fetcher.resumedFrame, Time::frameCount());
    EXPECT_EQ(fetcher.result, HttpResult::Success);
    EXPECT_EQ(fetcher.body, "pumped body");
}

TEST_F(HttpPumpTest, AFailedRequestAlsoResumesTheRoutine) {
    Fetcher& fetcher = Make("Fetcher").AddComponent<Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch("file://" + file.string() + ".absent"));
    ASSERT_TRUE(WaitUntilReadyForPoll());
    Step();
    // Failure must wake the routine too, or it would wait forever. The field starts as InProgress,
    // so the last two checks together show that a failed result was really copied.
    EXPECT_NE(fetcher.resumedFrame, 0u);
    EXPECT_NE(fetcher.result, HttpResult::Success);
    EXPECT_NE(fetcher.result, HttpResult::InProgress);
}

}  // namespace
