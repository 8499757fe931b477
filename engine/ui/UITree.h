// Walks the UI in draw order, which is also the order of hit tests (the last hit is on top):
// active root canvases by sortingOrder (ties keep scene order: the loaded scene's canvases,
// then the persistent ones), and within a canvas the active objects parents first, earlier
// siblings before later ones.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;
class GameObject;

std::vector<Canvas*> ActiveRootCanvases();
void VisitCanvas(const Canvas& canvas,
                 const std::function<void(GameObject& object, const RectFrame& frame)>& visit);

}  // namespace engine
