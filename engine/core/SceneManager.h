// Loading and replacing scenes. Scenes are JSON files under assets/scenes/<name>.json;
// the build's scene list (the first one is the boot scene) is assets/settings/scenes.json.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class GameObject;

class SceneManager {
public:
    static Scene* GetActiveScene();
    // The active scene, or a new empty one when none is loaded.
    static Scene& ActiveSceneOrCreate();
    // Replaces the loaded scene with a new empty one (scenes made in code and tests).
    static Scene& CreateScene(std::string name);
    // Replaces the loaded scene now. On failure the old scene stays, one error line is
    // logged and `error` (if given) holds the message.
    static bool LoadScene(std::string_view nameOrPath, std::string* error = nullptr);
    // Replaces the loaded scene at the scene-change step of the next frame; of several
    // requests before that step, the latest is loaded.
    static void LoadSceneAsync(std::string_view nameOrPath);
    static bool IsLoading();
    // Holds the objects marked to survive loads.
    static Scene& PersistentScene();
    // An object by its path of names, in the loaded scene, else among the persistent objects.
    static GameObject* FindObject(std::string_view path);
    // Scene names of the build, boot scene first.
    static std::vector<std::string> BuildScenes();
    // A path as given when it names a file, else assets/scenes/<name>.json.
    static std::filesystem::path ScenePath(std::string_view nameOrPath);

    // Builds a scene file's objects into `scene`, suspended, with the roots in `roots`;
    // false with one message naming the file and place on any error. The reflection
    // module installs it.
    using SceneReader = bool (*)(const std::filesystem::path& file, Scene& scene,
                                 std::vector<GameObject*>& roots, std::string& error);
    static void SetSceneReader(SceneReader reader);
};

}  // namespace engine
