#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavTestSupport.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class SceneBake : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NavMesh::SetSettings(TestSettings());
    }
    // A square floor on the "Ground" layer with its top at y = 0.
    GameObject& MakeFloor(float size = 20) {
        GameObject& floor = Make("Floor");
        floor.SetLayer(LayerMask::NameToLayer("Ground"));
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {size, 1, size};
        return floor;
    }
    // A 2 m cube standing on the floor around (x, z), on the "Obstacle" layer.
    GameObject& MakeCrate(const std::string& name, float x, float z) {
        GameObject& crate = Make(name);
        crate.SetLayer(LayerMask::NameToLayer("Obstacle"));
        crate.transform().SetPosition({x, 1, z});
        crate.AddComponent<BoxCollider>().size = {2, 2, 2};
        return crate;
    }
};

}  // namespace

TEST_F(SceneBake, BakesAFloorAndAWallBuiltInCode) {
    MakeFloor();
    GameObject& wall = Make("Wall");
    wall.SetLayer(LayerMask::NameToLayer("Obstacle"));
    wall.transform().SetPosition({0, 1.5f, 0});
    wall.AddComponent<BoxCollider>().size = {1, 3, 10};
    NavMesh::Bake();

    const NavGrid& grid = NavMesh::grid();
    EXPECT_TRUE(WalkableAt(grid, -5, 0));
    EXPECT_TRUE(WalkableAt(grid, 5, 0));
    EXPECT_FALSE(WalkableAt(grid, 0, 0));     // in the wall
    EXPECT_FALSE(WalkableAt(grid, 0.7f, 0));  // within the agent radius of it
    EXPECT_FALSE(WalkableAt(grid, 9.8f, 0));  // within the agent radius of the floor's edge
    NavPath path = NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.valid());
    EXPECT_GT(path.Length(), 15.f);
    EXPECT_TRUE(StaysOnWalkableCells(grid, path.corners));
}

TEST_F(SceneBake, OnlyStaticSolidCollidersObstruct) {
    MakeFloor(32);
    struct Row {
        const char* name;
        void (*prepare)(GameObject& crate);
        bool obstructs;
    };
    const Row rows[] = {
        {"static", [](GameObject&) {}, true},
        {"trigger", [](GameObject& o) { o.GetComponent<BoxCollider>()->isTrigger = true; }, false},
        {"dynamic body", [](GameObject& o) { o.AddComponent<Rigidbody>(); }, false},
        {"kinematic body", [](GameObject& o) { o.AddComponent<Rigidbody>().isKinematic = true; },
         true},
        {"switched off", [](GameObject& o) { o.SetActive(false); }, false},
        {"disabled collider",
         [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
        {"an agent's body", [](GameObject& o) { o.AddComponent<NavMeshAgent>(); }, false},
        {"on a character controller's object",
         [](GameObject& o) { o.AddComponent<CharacterController>(); }, false},
    };
    float x = -12.f;
    for (const Row& row : rows) {
        row.prepare(MakeCrate(row.name, x, -6));
        x += 3.f;
    }
    // A collider on a child of a dynamic body moves with that body.
    GameObject& cart = Make("cart");
    cart.transform().SetPosition({-6, 0, 6});
    cart.AddComponent<Rigidbody>();
    MakeCrate("cart load", -6, 6).transform().SetParent(&cart.transform());
    // A collider on a child of a plain object is as static as any.
    GameObject& shelf = Make("shelf");
    MakeCrate("shelf part", 0, 6).transform().SetParent(&shelf.transform());
    NavMesh::Bake();

    const NavGrid& grid = NavMesh::grid();
    x = -12.f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(!WalkableAt(grid, x, -6), row.obstructs);
        x += 3.f;
    }
    EXPECT_TRUE(WalkableAt(grid, -6, 6));  // the cart's load
    EXPECT_FALSE(WalkableAt(grid, 0, 6));  // the shelf's part
}

TEST_F(SceneBake, CollidersTakeTheirObjectsPoseAndScale) {
    MakeFloor();
    // A unit box scaled into a 10 m wall and turned to run along X.
    GameObject& wall = Make("Wall");
    wall.transform().SetPosition({0, 1.5f, 4});
    wall.transform().SetEulerAngles({0, 90, 0});
    wall.transform().SetLocalScale({0.5f, 3, 10});
    wall.AddComponent<BoxCollider>();
    // A ball of radius 0.5 scaled by 2 and a capsule lying along X, off its object's centre.
    GameObject& ball = Make("Ball");
    ball.transform().SetPosition({-5, 1, -4});
    ball.transform().SetLocalScale({2, 1, 1});
    ball.AddComponent<SphereCollider>();
    GameObject& log = Make("Log");
    log.transform().SetPosition({4, 0, -4});
    auto& capsule = log.AddComponent<CapsuleCollider>();
    capsule.direction = 0;
    capsule.height = 4;
    capsule.radius = 0.4f;
    capsule.center = {0, 0.4f, 0};
    NavMesh::Bake();

    const NavGrid& grid = NavMesh::grid();
    struct Row {
        const char* name;
        float x, z;
        bool walkable;
    };
    const Row rows[] = {
        {"along the wall", -4, 4, false},       {"beyond the wall's end", -6, 4, true},
        {"beside the wall", 0, 5, true},        {"in the ball", -5.8f, -4, false},
        {"past the ball", -6.7f, -4, true},     {"under the log's end", 5.7f, -4, false},
        {"past the log's end", 6.8f, -4, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WalkableAt(grid, row.x, row.z), row.walkable);
    }
}

TEST_F(SceneBake, LoadingASceneBakesItAndItsAgentsWalkIt) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene(PROJECT_SOURCE_DIR
                                        "/tests/engine/navigation/scenes/walk_around_wall.json"));
    EXPECT_TRUE(log.Contains("from scene walk_around_wall"));
    Scene* scene = SceneManager::GetActiveScene();
    auto* agent = scene->Find("Monster")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 4.f);
    // The loose crate, the trigger zone, the player and the monster's own body do not
    // obstruct; the wall does.
    const NavGrid& grid = NavMesh::grid();
    for (Vec2 clear : {Vec2(-5, 3), Vec2(5, 3), Vec2(5, -3), Vec2(-5, 0)})
        EXPECT_TRUE(WalkableAt(grid, clear.x, clear.y)) << clear.x << ", " << clear.y;
    EXPECT_FALSE(WalkableAt(grid, 0, 0));
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Run(8.f);
    EXPECT_NEAR(agent->remainingDistance(), 0.2f, 1e-3f);
    EXPECT_LT(math::Distance(agent->transform().position(), {5, 0, 0}), 0.21f);
}

TEST_F(SceneBake, ADoorOnAPassableLayerLeavesItsOpeningWalkable) {
    for (bool passable : {false, true}) {
        SCOPED_TRACE(passable);
        Engine::Reset();
        SceneManager::CreateScene("Test");
        NavSettings settings = TestSettings();
        if (passable) settings.passableLayers = LayerMask::GetMask({"Interactable"});
        NavMesh::SetSettings(settings);
        MakeFloor();
        // A wall across the floor at x = 0 with a 2 m opening at z = 0, shut by a door.
        for (float z : {-6.f, 6.f}) {
            GameObject& wall = Make("Wall");
            wall.SetLayer(LayerMask::NameToLayer("Obstacle"));
            wall.transform().SetPosition({0, 1.5f, z});
            wall.AddComponent<BoxCollider>().size = {0.3f, 3, 10};
        }
        GameObject& door = Make("Door");
        door.SetLayer(LayerMask::NameToLayer("Interactable"));
        door.transform().SetPosition({0, 1.1f, 0});
        door.AddComponent<BoxCollider>().size = {0.1f, 2.2f, 2.f};
        NavMesh::Bake();
        EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}).valid(), passable);
    }
}
