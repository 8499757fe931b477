// What this module gives the core below it: GameObject's bindable methods and the reader
// that turns scene files into objects.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void GameObject::Reflect(TypeBuilder<GameObject>& t) {
    t.Method("SetActive", &GameObject::SetActive);
}

REGISTER_TYPE(GameObject)

namespace {

[[maybe_unused]] const bool sceneReaderInstalled =
    (SceneManager::SetSceneReader(&SceneLoader::LoadFile), true);

}  // namespace

}  // namespace engine
