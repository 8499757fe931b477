/*
 * Checks the blend shape weights of a SkinnedMeshRenderer by writing and reading them through its
 * index. The fixture gives the mesh two shapes, so 0 and 1 are valid indices, and the last test
 * goes past both ends.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class SkinnedMesh : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mesh = &Make("Face").AddComponent<SkinnedMeshRenderer>();
        // Set by hand as no mesh is loaded; without it the indices used below would have no shapes
        // behind them.
        mesh->blendShapeCount = 2;
    }
    SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(SkinnedMesh, KeepsAWeightPerBlendShape) {
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 0.f);
    mesh->SetBlendShapeWeight(0, 100.f);
    mesh->SetBlendShapeWeight(1, 25.f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 100.f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 25.f);
    mesh->SetBlendShapeWeight(0, 0.f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.f);
}

TEST_F(SkinnedMesh, AnIndexOutOfRangeLogsOnceAndChangesNothing) {
    LogCapture log;
    mesh->SetBlendShapeWeight(2, 50.f);
    mesh->SetBlendShapeWeight(-1, 50.f);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), 0.f);
    // Two bad writes and one bad read share a single line, which names the first bad index, 2. A
    // bad read gives 0.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("Face (SkinnedMeshRenderer): blend shape 2 is out of range"));
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.f);
}

}  // namespace
