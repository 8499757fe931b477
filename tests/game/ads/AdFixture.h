// The ad object of the test scene, a private data folder, links that stay on this machine
// and a local host for the four replies.
#pragma once

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AdTestHost.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Http.h"
#include "engine/services/ads/AdMediation.h"
#include "engine/services/ads/AdMediationManager.h"
#include "game/GameFixture.h"
#include "game/ads/AdLinks.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/Ad_Manager.h"
#include "game/ads/CAS_Manager.h"
#include "game/ads/ImportSettings.h"
#include "game/ads/RegionCheck.h"

namespace game_testing {

inline constexpr float kAdDt = 0.05f;

// Links to a port on 127.0.0.1 where nothing listens.
inline AdLinks OfflineLinks() {
    return {"http://127.0.0.1:9/ads/settings.json", "http://127.0.0.1:9/ads/info.json",
            "http://127.0.0.1:9/ip", "http://127.0.0.1:9/geo/"};
}

// A quick, certain ad network: every load fills.
inline engine::AdNetworkSettings QuickNetwork() {
    engine::AdNetworkSettings s;
    s.fillRate = 1.f;
    s.initLatency = 0.5f;
    s.loadLatency = 0.5f;
    s.adLength = 2.f;
    s.closeDelay = 1.f;
    s.watchRewardedToEnd = true;
    return s;
}

class AdTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("ads-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "replies");
        AdLinks::Set(OfflineLinks());
        engine::AdMediation::SetNetworkSettings(QuickNetwork());
    }
    void TearDown() override {
        host.reset();
        engine::Http::Shutdown();
        GameTest::TearDown();
        AdLinks::Reload();
        std::filesystem::remove_all(folder);
    }

    // Starts the local host and points the links at it.
    void StartHost() {
        host = std::make_unique<ads_host::AdTestHost>(folder / "replies");
        AdLinks::Set({host->Url("/ads/settings.json"), host->Url("/ads/info.json"),
                      host->Url("/ip"), host->Url("/geo/")});
    }
    void Reply(const std::string& file, const std::string& body) {
        std::ofstream(folder / "replies" / file, std::ios::binary) << body;
    }

    // Loads the ad object of the test scene; Start has not run yet, so designer values can
    // still be changed.
    void LoadAdObject() {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene(
            PROJECT_SOURCE_DIR "/tests/scenarios/scenes/ads_boot.json", &error))
            << error;
        root = engine::SceneManager::FindObject("AdObject");
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<Ad_Manager>();
        settings = root->GetComponent<AdSettings>();
        region = root->GetComponent<RegionCheck>();
        cas = engine::SceneManager::FindObject("AdObject/CAS")->GetComponent<CAS_Manager>();
        admob = engine::SceneManager::FindObject("AdObject/AdMob")->GetComponent<AdMobManager>();
        sdk = cas->casAdObject.get();
        ASSERT_NE(sdk, nullptr);
    }

    // Lets every HTTP transfer sent so far finish, or reach a reply that never comes (wall
    // clock, bounded), without running a frame.
    void SettleHttp() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto hung = [this] { return host ? host->Hung() : 0; };
        while (engine::Http::ReadyForPoll() + hung() < engine::Http::InFlight() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Game seconds in frames of kAdDt, letting transfers finish before each frame.
    void Play(float seconds) {
        int frames = static_cast<int>(std::ceil(seconds / kAdDt - 1e-4));
        for (int i = 0; i < frames; ++i) {
            SettleHttp();
            Step(1, kAdDt);
        }
    }
    // Plays until the condition holds, at most `seconds` of game time.
    bool PlayUntil(const std::function<bool()>& condition, float seconds = 10.f) {
        int frames = static_cast<int>(std::ceil(seconds / kAdDt));
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            SettleHttp();
            Step(1, kAdDt);
        }
        return condition();
    }

    std::filesystem::path folder;
    std::unique_ptr<ads_host::AdTestHost> host;
    engine::GameObject* root = nullptr;
    Ad_Manager* manager = nullptr;
    AdSettings* settings = nullptr;
    RegionCheck* region = nullptr;
    CAS_Manager* cas = nullptr;
    AdMobManager* admob = nullptr;
    engine::AdMediationManager* sdk = nullptr;
};

}  // namespace game_testing
