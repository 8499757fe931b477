// A real HTTP server on 127.0.0.1 with one route per kind of reply the client must handle.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::test {

inline constexpr const char* kSettingsJson =
    R"({"AdProvider":"cas","AdPercentage":"p50","DisableAllAds":false,"MissCount":3})";
inline constexpr const char* kEchoText = "203.0.113.7";
inline constexpr const char* kPartialBody = R"({"name":"cut o)";

class TestServer {
public:
    // Plain HTTP with every route below.
    TestServer();
    // HTTPS with a freshly made self-signed certificate; serves "/text" only.
    struct Tls {};
    explicit TestServer(Tls);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string Url(const std::string& path) const;
    // Waits (bounded) until `count` requests are held inside "/hang".
    bool WaitForHungRequests(int count);
    // Lets every request held inside "/hang" return.
    void ReleaseHung();

private:
    void AddRoutes();
    void Start();

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    int port_ = 0;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable changed_;
    int hung_ = 0;
    int releases_ = 0;
    bool stopping_ = false;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

}  // namespace engine::test
