// A fresh engine per test on a 1920x1080 screen, and helpers that build small canvases.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine::testing {

struct Placement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.f};
    Vec2 size{100.f};
};

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Canvas& c = Make(name).AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A UI object under `parent` with a RectTransform placed as given.
    GameObject& MakeElement(const std::string& name, GameObject& parent, const Placement& p) {
        GameObject& o = Make(name);
        o.transform().SetParent(&parent.transform(), false);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = p.anchorMin;
        rt.anchorMax = p.anchorMax;
        rt.pivot = p.pivot;
        rt.anchoredPosition = p.position;
        rt.sizeDelta = p.size;
        return o;
    }
    // An image with a button, centred at `position` from the parent's centre.
    Button& MakeButton(const std::string& name, GameObject& parent, Vec2 position,
                       Vec2 size = Vec2(200.f, 100.f)) {
        GameObject& o = MakeElement(name, parent, {.position = position, .size = size});
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    // Screen point of the centre of the screen, offset in pixels.
    static Vec2 Centre(Vec2 offset = Vec2(0.f)) { return Vec2(960.f, 540.f) + offset; }
};

}  // namespace engine::testing
