// Physics costs: our fixed step against bare Bullet stepping the same bodies, ray casts and
// sphere overlaps among 1,000 colliders, and a character controller move in a furnished room.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Both the dropped pile and the scattered hall use this count. DropLayout's index arithmetic
// assumes 100 boxes to a layer, so a different count changes the number of layers, not their
// width.
constexpr int kBoxes = 1000;
constexpr int kSettleSteps = 150;  // 3 s: dropped and piled up
constexpr float kStep = 0.02f;

// Ten layers of 10 x 10 boxes, each a little turned, above a floor.
struct Drop {
    Vec3 position;
    Quat rotation;
};

// Turns the index into a grid cell: x runs fastest, then z, then the layer y. Box 237 gets x 7, z
// 3 and y 2, so it sits at (3.1, 3.6, -2.1) with Euler angles (18, 30, 0). No random numbers are
// involved, so both worlds get the same drop each time they ask for it.
std::vector<Drop> DropLayout() {
    std::vector<Drop> drops;
    for (int i = 0; i < kBoxes; ++i) {
        int x = i % 10, z = (i / 10) % 10, y = i / 100;
        // The 1.3 spacing leaves gaps between boxes of size 1, and the lowest centres at height 1
        // start clear of the floor, whose top is at 0.
        drops.push_back({Vec3(1.3f * x - 6.f, 1.f + 1.3f * y, 1.3f * z - 6.f),
                         math::FromEuler(Vec3(3.f * (i % 7), 5.f * (i % 11), 0.f))});
    }
    return drops;
}

// Seconds of processor time this thread has used. The settles are timed with it, not with
// the wall clock, so that time the thread spends waiting for a core on a busy machine
// counts for neither world.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Resetting first keeps objects from an earlier benchmark out of the new scene.
void FreshEngine() {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
}

// Static because no Rigidbody is added. A caller can add one to the returned box, as the door in
// the busy room does.
GameObject& StaticBox(const Vec3& position, const Vec3& size) {
    GameObject& box = GameObject::Create("Static");
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider>().size = size;
    return box;
}

double OurSettle() {
    FreshEngine();
    StaticBox({0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    for (const Drop& d : DropLayout()) {
        GameObject& box = GameObject::Create("Box");
        box.transform().SetPositionAndRotation(d.position, d.rotation);
        box.AddComponent<BoxCollider>();
        // Bare Bullet bodies have no damping.
        box.AddComponent<Rigidbody>().angularDrag = 0.f;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    Physics::CheckSphere(Vec3(0.f), 0.1f);  // builds the bodies, as the bare world is built
    double start = ThreadSeconds();
    for (int i = 0; i < kSettleSteps; ++i) world.FixedStep(kStep);
    double seconds = ThreadSeconds() - start;
    Engine::Reset();
    return seconds;
}

double RawSettle() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](const btTransform& pose, const btVector3& half, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform = pose;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    };
    // In the order our world builds them: bodies, then statics.
    for (const Drop& d : DropLayout())
        add(btTransform(btQuaternion(d.rotation.x, d.rotation.y, d.rotation.z, d.rotation.w),
                        btVector3(d.position.x, d.position.y, d.position.z)),
            btVector3(0.5f, 0.5f, 0.5f), 1.f);
    add(btTransform(btQuaternion::getIdentity(), btVector3(0.f, -0.5f, 0.f)),
        btVector3(20.f, 0.5f, 20.f), 0.f);
    broadphase.optimize();  // as our world does after a scene's worth of objects
    double start = ThreadSeconds();
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0);
    double seconds = ThreadSeconds() - start;
    for (auto& body : bodies) world.removeRigidBody(body.get());
    return seconds;
}

// Both worlds settle the same drop in each iteration, taking turns to go first so that
// neither always meets a cold cache. The ratio is ours over bare Bullet: the median of the
// iterations' ratios, since each pair of settles runs under the same load of the machine
// while the load may change from one iteration to the next.
void SettleThousandBoxes(benchmark::State& state) {
    double ours = 0.0, raw = 0.0;
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double mine = 0.0, bare = 0.0;
        if (oursFirst) {
            mine = OurSettle();
            bare = RawSettle();
        } else {
            bare = RawSettle();
            mine = OurSettle();
        }
        oursFirst = !oursFirst;
        ours += mine;
        raw += bare;
        ratios.push_back(mine / bare);
        state.SetIterationTime(mine);
    }
    std::sort(ratios.begin(), ratios.end());
    size_t n = ratios.size();
    double median = n == 0 ? 0.0 : (ratios[(n - 1) / 2] + ratios[n / 2]) / 2.0;
    state.counters["ours_ms_per_step"] = 1e3 * ours / (state.iterations() * kSettleSteps);
    state.counters["bullet_ms_per_step"] = 1e3 * raw / (state.iterations() * kSettleSteps);
    state.counters["ratio"] = median;
    state.counters["ratio_of_totals"] = ours / raw;
}
BENCHMARK(SettleThousandBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// 1,000 static boxes of mixed sizes scattered over a 60 x 10 x 60 hall.
void ScatterColliders() {
    FreshEngine();
    // The fixed seed scatters the same colliders for each query benchmark, so their results can be
    // compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-30.f, 30.f), height(0.f, 10.f), size(0.5f, 2.f);
    for (int i = 0; i < kBoxes; ++i)
        StaticBox({across(random), height(random), across(random)},
                  {size(random), size(random), size(random)});
    // The query makes the world take in the new colliders now, so that the first timed query does
    // not pay for it.
    Physics::CheckSphere(Vec3(0.f), 0.1f);
}

struct Ray {
    Vec3 origin, direction;
};

// Makes 1,024 fixed queries inside the same hall the colliders fill. The seed differs from the
// scatter's, so origins do not repeat the box positions. Scaling the vertical part by 0.3 before
// normalising keeps most directions closer to level, where a ray has more of the hall to cross.
std::vector<Ray> Rays() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-30.f, 30.f), height(0.f, 10.f), unit(-1.f, 1.f);
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i)
        rays.push_back({{across(random), height(random), across(random)},
                        math::Normalized({unit(random), 0.3f * unit(random), unit(random)})});
    return rays;
}

void RaycastAmongThousand(benchmark::State& state) {
    ScatterColliders();
    std::vector<Ray> rays = Rays();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The index wraps after 1,024 queries, so a long run goes through the same mix again and
        // again.
        const Ray& ray = rays[i++ % rays.size()];
        hits += Physics::Raycast(ray.origin, ray.direction, hit, 20.f);
        benchmark::DoNotOptimize(hit);
    }
    // The share of rays that hit, from 0 to 1. It tells whether a change in time comes with a
    // change in what the rays meet.
    state.counters["hit_share"] = static_cast<double>(hits) / state.iterations();
    Engine::Reset();
}
BENCHMARK(RaycastAmongThousand)->Unit(benchmark::kMicrosecond);

void OverlapSphereAmongThousand(benchmark::State& state) {
    ScatterColliders();
    std::vector<Ray> points = Rays();
    // Declared outside the loop so that its storage can be reused from one query to the next.
    std::vector<Ref<Collider>> found;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        total += Physics::OverlapSphere(points[i++ % points.size()].origin, 2.f, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found_per_query"] = static_cast<double>(total) / state.iterations();
    Engine::Reset();
}
BENCHMARK(OverlapSphereAmongThousand)->Unit(benchmark::kMicrosecond);

// Uses the same centres and radius as the overlap benchmark, so the two times compare a yes or no
// answer with collecting the colliders.
void CheckSphereAmongThousand(benchmark::State& state) {
    ScatterColliders();
    std::vector<Ray> points = Rays();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::CheckSphere(points[i++ % points.size()].origin, 2.f));
    Engine::Reset();
}
BENCHMARK(CheckSphereAmongThousand)->Unit(benchmark::kMicrosecond);

// A 40 x 40 room: 100 floor tiles, 100 wall pieces, 300 crates and pillars.
void FurnishRoom() {
    FreshEngine();
    // Tile centres run from -18 to 18 in steps of 4, so the tiles meet edge to edge and cover -20
    // to 20, with their tops at height 0.
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z)
            StaticBox({4.f * x - 18.f, -0.5f, 4.f * z - 18.f}, {4.f, 1.f, 4.f});
    for (int i = 0; i < 25; ++i) {
        // Piece centres run from -19.2 to 19.2; 25 pieces of 1.6 close each 40 long side without
        // gaps.
        float along = 1.6f * i - 19.2f;
        StaticBox({along, 1.5f, -20.f}, {1.6f, 3.f, 0.4f});
        StaticBox({along, 1.5f, 20.f}, {1.6f, 3.f, 0.4f});
        StaticBox({-20.f, 1.5f, along}, {0.4f, 3.f, 1.6f});
        StaticBox({20.f, 1.5f, along}, {0.4f, 3.f, 1.6f});
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-18.f, 18.f), size(0.4f, 1.5f);
    for (int i = 0; i < 300; ++i) {
        // The height is drawn first because it is used twice: placing the centre at half of it
        // stands the box on the floor.
        float h = size(random);
        StaticBox({across(random), h / 2.f, across(random)}, {size(random), h, size(random)});
    }
}

void ControllerMoveInRoom(benchmark::State& state) {
    FurnishRoom();
    GameObject& player = GameObject::Create("Player");
    auto& controller = player.AddComponent<CharacterController>();
    controller.center = {0.f, 1.f, 0.f};
    // One whole frame runs before timing, so first-frame work stays out of the measured moves.
    Engine::Get().Frame(1.f / 60.f);
    float angle = 0.f;
    for (auto _ : state) {
        // Walking in a wide circle at 5 m/s with gravity, as a mover would each frame.
        angle += 0.01f;
        // Each move covers 5/60, about 0.083 m, and turns by 0.01 radians, which gives a circle of
        // about 8.3 m radius and 628 moves a lap when nothing is in the way. The small downward
        // part presses the capsule to the floor.
        Vec3 step(std::cos(angle) * 5.f / 60.f, -2.f / 60.f, std::sin(angle) * 5.f / 60.f);
        benchmark::DoNotOptimize(controller.Move(step));
    }
    // Taken from the last move; 1 shows that the walk was still on the floor at the end.
    state.counters["grounded"] = controller.isGrounded();
    Engine::Reset();
}
BENCHMARK(ControllerMoveInRoom)->Unit(benchmark::kMicrosecond);

// The same walk while a kinematic door elsewhere moves between moves, as in play: every
// move first takes in the moved door, and looks whether anything moved near the capsule.
void ControllerMoveInBusyRoom(benchmark::State& state) {
    FurnishRoom();
    GameObject& door = StaticBox({15.f, 1.f, 15.f}, {2.f, 2.f, 0.2f});
    // Kinematic, so the door goes where the loop puts it instead of falling.
    door.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& player = GameObject::Create("Player");
    auto& controller = player.AddComponent<CharacterController>();
    controller.center = {0.f, 1.f, 0.f};
    Engine::Get().Frame(1.f / 60.f);
    float angle = 0.f;
    for (auto _ : state) {
        angle += 0.01f;
        // Set from the angle rather than added up, so the door swings between x 14 and 16 without
        // drifting, however many iterations run.
        door.transform().SetPosition({15.f + std::sin(angle), 1.f, 15.f});
        Vec3 step(std::cos(angle) * 5.f / 60.f, -2.f / 60.f, std::sin(angle) * 5.f / 60.f);
        benchmark::DoNotOptimize(controller.Move(step));
    }
    Engine::Reset();
}
BENCHMARK(ControllerMoveInBusyRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
