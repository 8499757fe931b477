// libFuzzer target: arbitrary bytes as a scene file, loaded against the shipped assets (so
// inputs may place the shipped prefabs) with every component type of the game registered.
// Any input must load or be refused; a crash, a hang or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneLoader.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Paths::SetAssets(PROJECT_SOURCE_DIR "/assets");
    Log::SetEchoToStderr(false);
    SceneManager::CreateScene("Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    std::string error;
    if (!ParseJsonText(text, "fuzz.json", doc, error)) return 0;
    Scene* scene = SceneManager::GetActiveScene();
    std::vector<GameObject*> roots;
    SceneLoader::LoadJson(doc, "fuzz.json", *scene, roots, error);
    // Built suspended: nothing woke, so destroying them runs no game code.
    for (GameObject* root : roots) Destroy(root);
    Engine::Get().Frame(1.f / 60.f);
    return 0;
}
