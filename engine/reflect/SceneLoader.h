// Builds game objects from scene JSON:
//
//   {"objects": [
//     {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//      "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "PlayerStats", "MaxHealth": 100,
//                      "OnDeath": [{"target": "ui", "component": "UI_Manager",
//                                   "method": "PlayerDied"}]}],
//      "children": [{"id": "camera", ...}]},
//     {"prefab": "prefabs/vase.json", "id": "vase1", "position": [3, 0, 2],
//      "components": {"ValueableObject": {"Value": 50}}}
//   ]}
//
// An object's id is its parent's id, "/", and its own id (which defaults to its name);
// references name ids ({"ref": "player/camera"}). Inside a prefab file, "." is the prefab's
// root and other ids are relative to it. Objects are built suspended: no creation call runs
// until the caller resumes the roots, so a whole scene exists before any of it wakes.
//
// Limits: objects nest at most kMaxObjectDepth (256) deep, JSON values at most kMaxJsonDepth
// (1024, JsonFile.h); a prefab may not include itself, directly or through others; prefab and
// asset paths stay inside the assets folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;
class ReadContext;

class SceneLoader {
public:
    // Objects (children, prefab instances) nested deeper than this are refused.
    static constexpr int kMaxObjectDepth = 256;

    // False with one message naming the file, the object and the field on any error.
    static bool LoadFile(const std::filesystem::path& file, Scene& scene,
                         std::vector<GameObject*>& roots, std::string& error);
    static bool LoadJson(const nlohmann::json& doc, const std::string& file, Scene& scene,
                         std::vector<GameObject*>& roots, std::string& error);
    // Builds one object spec (and its children) into the scene, suspended.
    static GameObject* BuildObject(const nlohmann::json& spec, const std::string& file,
                                   Scene& scene, std::string& error);
};

}  // namespace engine
