/*
 * Lists the root canvases to walk and visits each one's tree depth first, handing every object its
 * frame. Frames are worked out on the way down, each child's from its parent's.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

void CollectCanvases(Scene* scene, std::vector<Canvas*>& out) {
    if (!scene) return;
    for (GameObject* object : scene->objects()) {
        if (!object->activeInHierarchy()) continue;
        Canvas* canvas = object->GetComponent<Canvas>();
        // Root canvases only: a nested one is reached through its root, and listing it too would
        // visit its objects twice.
        if (canvas && canvas->enabled() && canvas->isRootCanvas()) out.push_back(canvas);
    }
}

void Visit(GameObject& object, const RectFrame& frame,
           const std::function<void(GameObject&, const RectFrame&)>& visit) {
    // The visitor runs before the children are read, so changes it makes to this object's children
    // are seen.
    visit(object, frame);
    // A copy, so that a visitor that changes the hierarchy cannot break the walk.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        // An inactive child is skipped along with everything below it.
        if (!c.alive() || !c.activeInHierarchy()) continue;
        Visit(c, ChildFrame(frame, c), visit);
    }
}

}  // namespace

std::vector<Canvas*> ActiveRootCanvases() {
    std::vector<Canvas*> canvases;
    CollectCanvases(SceneManager::GetActiveScene(), canvases);
    CollectCanvases(&SceneManager::PersistentScene(), canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void VisitCanvas(const Canvas& canvas,
                 const std::function<void(GameObject& object, const RectFrame& frame)>& visit) {
    Visit(canvas.gameObject(), CanvasFrame(canvas), visit);
}

}  // namespace engine
