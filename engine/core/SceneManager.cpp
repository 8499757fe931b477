/*
 * Loads, swaps and finds scenes through static calls that keep no scene of their own: the scenes
 * live in the Engine's SceneSlots. A load reads the file into a detached Scene first, then swaps
 * it in, then resumes its roots, then tells the systems. An asynchronous request only joins a
 * queue.
 */
#include "engine/core/SceneManager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A function-local static needs no initialization order between source files, so a reader can be
// installed even from another file's static initializer.
SceneManager::SceneReader& InstalledReader() {
    static SceneManager::SceneReader reader = nullptr;
    return reader;
}

}  // namespace

void SceneManager::SetSceneReader(SceneReader reader) {
    InstalledReader() = reader;
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Get().scenes().active();
}

Scene& SceneManager::ActiveSceneOrCreate() {
    return Engine::Get().scenes().ActiveOrCreate();
}

Scene& SceneManager::PersistentScene() {
    return Engine::Get().scenes().persistent();
}

// Unlike LoadScene, this makes no SceneLoaded call to the systems.
Scene& SceneManager::CreateScene(std::string name) {
    SceneSlots& slots = Engine::Get().scenes();
    slots.ReplaceActive(std::make_unique<Scene>(std::move(name), ""));
    return *slots.active();
}

GameObject* SceneManager::FindObject(std::string_view path) {
    if (Scene* scene = GetActiveScene())
        if (GameObject* o = scene->Find(path)) return o;
    return PersistentScene().Find(path);
}

// "level1" becomes scenes/level1.json under the assets folder. "maps/level1" is returned as given
// because of the slash, and so is "level.2", whose ".2" counts as an extension.
std::filesystem::path SceneManager::ScenePath(std::string_view nameOrPath) {
    std::filesystem::path given(nameOrPath);
    if (given.has_extension() || nameOrPath.find('/') != std::string_view::npos) return given;
    return Paths::Assets() / "scenes" / (std::string(nameOrPath) + ".json");
}

bool SceneManager::LoadScene(std::string_view nameOrPath, std::string* error) {
    std::filesystem::path path = ScenePath(nameOrPath);
    std::string name = path.stem().string();
    auto scene = std::make_unique<Scene>(name, path.string());
    std::string message;
    std::vector<GameObject*> roots;
    SceneReader reader = InstalledReader();
    if (!reader) message = path.string() + ": no scene reader is linked into this program";
    if (!reader || !reader(path, *scene, roots, message)) {
        Log::Error("Scene load failed: " + message);
        // The reader may have built some roots before it failed; they are destroyed, and the
        // scene's memory then waits in the retired list.
        for (GameObject* root : roots) Destroy(root);
        Engine::Get().scenes().Retire(std::move(scene));
        if (error) *error = message;
        return false;
    }
    // The raw pointer is taken before the move empties `scene`; SceneLoaded needs it below.
    Scene* loaded = scene.get();
    Engine::Get().scenes().ReplaceActive(std::move(scene));
    // Every creation call of the scene runs here, before any first-frame call.
    for (GameObject* root : roots)
        if (root->alive()) Lifecycle::Resume(*root);
    Engine::Get().ForEachSystem([loaded](System* s) { s->SceneLoaded(*loaded); });
    return true;
}

void SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
    Engine::Get().scenes().QueueLoad(std::string(nameOrPath));
}

// True only while a request is queued; a LoadScene call in progress does not show here.
bool SceneManager::IsLoading() {
    return Engine::Get().scenes().loading();
}

std::vector<std::string> SceneManager::BuildScenes() {
    std::vector<std::string> names;
    std::ifstream in(Paths::Assets() / "settings" / "scenes.json");
    if (!in) return names;
    // With exceptions off, malformed JSON gives a discarded value that is not an object, so the
    // list comes back empty, as for a missing file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array())
        for (const auto& s : doc["scenes"])
            if (s.is_string()) names.push_back(s.get<std::string>());
    return names;
}

}  // namespace engine
