// ad_test_host: serves the ad layer's four replies from a folder on 127.0.0.1 until it is
// stopped (SIGINT or SIGTERM), so a game run can take the whole online path on this machine.
//
//   ad_test_host --replies DIR --links FILE [--requests FILE]
//
// FILE gets the links to give the game through GAME_AD_LINKS once the host listens; each
// request's path is appended to the requests file.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "AdTestHost.h"

namespace {

volatile std::sig_atomic_t stop = 0;

void OnSignal(int) {
    stop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string replies, links, requests;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--replies")
            replies = argv[i + 1];
        else if (key == "--links")
            links = argv[i + 1];
        else if (key == "--requests")
            requests = argv[i + 1];
    }
    if (replies.empty() || links.empty() || !std::filesystem::is_directory(replies)) {
        std::cerr << "usage: ad_test_host --replies DIR --links FILE [--requests FILE]\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    ads_host::AdTestHost host(replies);
    if (host.port() <= 0) {
        std::cerr << "ad_test_host: cannot listen on 127.0.0.1\n";
        return 1;
    }
    std::mutex logMutex;
    std::ofstream log;
    if (!requests.empty()) log.open(requests, std::ios::app);
    host.SetRequestHook([&](const std::string& path) {
        std::lock_guard lock(logMutex);
        if (log) log << path << std::endl;
    });
    // Written whole under another name first, so a reader never sees half a file.
    std::string partial = links + ".partial";
    std::ofstream(partial) << host.LinksJson();
    std::filesystem::rename(partial, links);
    std::cout << "ad_test_host: serving " << replies << " on " << host.Url("/") << std::endl;
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
