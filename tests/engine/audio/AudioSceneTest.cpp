/*
 * Loads scenes from JSON and checks what their audio sources do on loading, when called through
 * reflection, and at a distance from the camera. Most tests load the same sandbox scene, whose
 * music starts by itself and so is already the first entry in plays() when a test begins to act.
 * The last test writes its own scene file to check that a missing clip stops the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;
using namespace engine::testing;

namespace {

const char* kSandbox = PROJECT_SOURCE_DIR "/tests/engine/audio/scenes/AudioSandbox.json";

}  // namespace

class AudioScenes : public AudioTest {};

TEST_F(AudioScenes, TheSandboxStartsItsMusicAndLoadsItsClips) {
    ASSERT_TRUE(SceneManager::LoadScene(kSandbox));
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].source, "Music");
    EXPECT_EQ(plays()[0].clip, "menu_music");
    EXPECT_FALSE(plays()[0].oneShot);
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.6f);
    Run(9.f);
    Scene* scene = SceneManager::GetActiveScene();
    EXPECT_TRUE(scene->Find("Music")->GetComponent<AudioSource>()->isPlaying()) << "it loops";

    AudioSource* effects = scene->Find("Effects")->GetComponent<AudioSource>();
    ASSERT_TRUE(effects->clip);
    EXPECT_EQ(effects->clip->name(), "click");
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(AudioScenes, PlayAndStopCanBeBoundByName) {
    ASSERT_TRUE(SceneManager::LoadScene(kSandbox));
    const TypeInfo* type = TypeRegistry::Find("AudioSource");
    ASSERT_TRUE(type);
    AudioSource* effects =
        SceneManager::GetActiveScene()->Find("Effects")->GetComponent<AudioSource>();
    // The method is looked up by its text name and called with an empty argument list.
    type->FindMethod("Play")->Call(effects, {});
    EXPECT_TRUE(effects->isPlaying());
    type->FindMethod("Stop")->Call(effects, {});
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(AudioScenes, ASpatialSourceFadesWithItsDistanceFromTheCamera) {
    ASSERT_TRUE(SceneManager::LoadScene(kSandbox));
    AudioSource* pipe = SceneManager::GetActiveScene()->Find("Pipe")->GetComponent<AudioSource>();
    pipe->Play();
    // The music was recorded first, at load, so back() is needed to reach the pipe's entry.
    EXPECT_FLOAT_EQ(plays().back().volume, 0.1f);  // 2 / 20
}

TEST_F(AudioScenes, ASceneNamingAMissingClipRefusesToLoad) {
    // The process id keeps test processes that run side by side from sharing one file.
    auto file = std::filesystem::temp_directory_path() /
                ("audio-scene-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed before LoadScene reads it.
    std::ofstream(file) << R"({"objects": [{"id": "a", "name": "A", "components":
        [{"type": "AudioSource", "clip": "sounds/not_there.wav"}]}]})";
    LogCapture log;
    std::string error;
    EXPECT_FALSE(SceneManager::LoadScene(file.string(), &error));
    EXPECT_NE(error.find("sounds/not_there.wav"), std::string::npos) << error;
    std::filesystem::remove(file);
}
