// A fresh engine per test and a component that reads the input in its Update.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "support/EngineFixture.h"

namespace engine::testing {

class UpdateReader : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class InputTest : public EngineTest {
protected:
    // Runs one frame and returns what `read` saw in an Update of that frame.
    template <class F>
    auto ReadInFrame(F read) {
        decltype(read()) seen{};
        reader().onUpdate = [&] { seen = read(); };
        Step();
        reader().onUpdate = nullptr;
        return seen;
    }
    UpdateReader& reader() {
        if (!reader_) reader_ = &Make("Reader").AddComponent<UpdateReader>();
        return *reader_;
    }

private:
    UpdateReader* reader_ = nullptr;
};

}  // namespace engine::testing
