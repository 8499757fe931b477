/*
 * Drops, launches, moves and toggles boxes in a stepped physics world, then compares the contact
 * calls that arrived with exact lists or counts. A test builds its scene with the fixture's
 * helpers and attaches a listener component, usually a ContactLog, before the steps whose calls it
 * wants to see. The calls collect while Steps runs and are read back through the reference
 * AddComponent returned. The two layer tests also swap the project settings and put them back once
 * their readings are taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ProjectSettings.h"

using namespace engine;
using namespace engine::testing;

// One step is 0.02 s, so Steps(50) simulates one second; the step counts in the tests have to
// leave enough time for a fall or a flight to finish.
class Contacts : public PhysicsTest {
protected:
    // The default size reaches 1 unit to each side of the position, which decides where a mover
    // starts to overlap it.
    GameObject& Volume(const Vec3& position, const Vec3& size = Vec3(2.f)) {
        GameObject& volume = Box("Volume", position, size);
        volume.GetComponent<BoxCollider>()->isTrigger = true;
        return volume;
    }
    // A kinematic box, moved by code.
    GameObject& Mover(const std::string& name, const Vec3& position) {
        // A mover reaches 0.25 to each side. Being kinematic, it is not pulled down by gravity
        // between two position changes.
        GameObject& mover = Box(name, position, Vec3(0.5f));
        Body(mover).isKinematic = true;
        return mover;
    }
    // Lets a 2 kg box fall onto a floor and returns the size of the landing impulse. The box is 1
    // high, so a centre at 0.5 + height puts its bottom face exactly height above the floor. A 5
    // unit drop takes about 1.01 s, or 51 steps, so 150 steps cover the fall and a long rest, in
    // which a repeated begin would be counted.
    float DropImpulse(float height) {
        GameObject& floor = Floor(0.f);
        auto& floorLog = floor.AddComponent<ContactLog>();
        GameObject& box = Box("Box", {0.f, 0.5f + height, 0.f});
        Body(box, 2.f);
        auto& log = box.AddComponent<ContactLog>();
        Steps(150);
        EXPECT_EQ(log.Count("enter Floor"), 1) << "one begin for one landing";
        EXPECT_EQ(floorLog.Count("enter Box"), 1) << "raised on both objects";
        // front() on an empty vector is undefined, so a missed landing leaves here, after the
        // counts above have already failed the test.
        if (log.enters.empty() || floorLog.enters.empty()) return 0.f;
        const Collision& landing = log.enters.front();
        EXPECT_EQ(landing.gameObject->name(), "Floor");
        // The floor has a collider but no Rigidbody, so the handle for the other side's body must
        // be empty.
        EXPECT_FALSE(landing.rigidbody.alive());
        EXPECT_FALSE(landing.contacts.empty());
        for (const ContactPoint& p : landing.contacts) EXPECT_GT(p.normal.y, 0.9f);
        EXPECT_GT(landing.impulse.y, 0.f) << "the floor pushes the box up";
        EXPECT_NEAR(floorLog.enters.front().impulse.y, -landing.impulse.y, 1e-5f);
        float impact = std::sqrt(2.f * 9.81f * height);
        // The box must arrive with at least 80% of its free-fall speed. From 5 units that speed is
        // about 9.9, so the relative velocity has to be below -7.9.
        EXPECT_LT(landing.relativeVelocity.y, -0.8f * impact);
        return math::Magnitude(landing.impulse);
    }
    // Layers 8 "Ghost" and 9 "Solid", which do not collide; gives the assets folder to
    // restore afterwards.
    std::filesystem::path UseGhostLayers() {
        // The temporary stream closes at the end of its statement, so the JSON is on disk before
        // Reload. The old folder has to be read before SetAssets replaces it, and Reload has to
        // come after SetAssets to pick up these layers.
        auto assets = std::filesystem::temp_directory_path() / "physics_matrix_assets";
        std::filesystem::create_directories(assets / "settings");
        std::ofstream(assets / "settings" / "project.json")
            << R"({"layers": {"8": "Ghost", "9": "Solid"}, "ignoreCollisions": [["Ghost", "Solid"]]})";
        auto before = Paths::Assets();
        Paths::SetAssets(assets);
        ProjectSettings::Reload();
        return before;
    }
};

TEST_F(Contacts, CollisionBeginCarriesAnImpulseThatGrowsWithTheDrop) {
    // Impact speed grows with the square root of the height: about 1.98 from 0.2 and 9.9 from 5, a
    // ratio of 5. The factor 3 below leaves room for solver error.
    float gentle = DropImpulse(0.2f);
    // DropImpulse builds a Floor and a Box at the same place each time, so the second drop needs
    // an empty scene.
    Engine::Reset();
    SceneManager::CreateScene("Again");
    float hard = DropImpulse(5.f);
    EXPECT_GT(hard, 3.f * gentle);
    // Nothing bounces, so the landing takes about the momentum it brings.
    float momentum = 2.f * std::sqrt(2.f * 9.81f * 5.f);
    // The momentum is 2 * 9.9, about 19.8, so the impulse may lie between roughly 11.9 and 29.7.
    EXPECT_GT(hard, 0.6f * momentum);
    EXPECT_LT(hard, 1.5f * momentum);
}

TEST_F(Contacts, CollisionBeginComesOncePerTouchingSpellAndEndsWithAnExit) {
    Floor(0.f);
    GameObject& box = Box("Box", {0.f, 1.f, 0.f});
    Rigidbody& body = Body(box);
    auto& log = box.AddComponent<ContactLog>();
    Steps(100);
    EXPECT_EQ(log.calls, std::vector<std::string>{"enter Floor"});
    // At 6 units per second the box is about 1 unit up after 10 steps, well clear of the floor.
    // The whole flight lasts about 1.2 s, or 61 steps, so the next 150 steps include the second
    // landing.
    body.SetVelocity({0.f, 6.f, 0.f});
    Steps(10);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter Floor", "exit Floor"}));
    Steps(150);
    EXPECT_EQ(log.Count("enter Floor"), 2);
}

TEST_F(Contacts, AChildColliderOfABodyReportsToItsOwnObjectAndToTheBodysObject) {
    Floor(0.f);
    // The crate has a body but no collider of its own; the only shape that can touch the floor
    // belongs to its child.
    GameObject& crate = Make("Crate");
    crate.transform().SetPosition({0.f, 2.f, 0.f});
    Body(crate);
    GameObject& bottom = Box("Bottom", {0.f, 2.f, 0.f});
    bottom.transform().SetParent(&crate.transform());
    auto& crateLog = crate.AddComponent<ContactLog>();
    auto& bottomLog = bottom.AddComponent<ContactLog>();
    Steps(100);
    EXPECT_EQ(crateLog.Count("enter Floor"), 1);
    EXPECT_EQ(bottomLog.Count("enter Floor"), 1);
    ASSERT_FALSE(crateLog.enters.empty());
    // Even in the crate's own log, thisCollider names the child whose shape touched, so a handler
    // can tell the parts of a body apart.
    EXPECT_EQ(&crateLog.enters.front().thisCollider->gameObject(), &bottom);
}

TEST_F(Contacts, TheLayerMatrixKeepsApartLayersThatDoNotCollide) {
    auto before = UseGhostLayers();
    GameObject& floor = Floor(0.f);
    floor.SetLayer(9);
    GameObject& ghost = Box("Ghost", {-2.f, 1.f, 0.f});
    ghost.SetLayer(8);
    Body(ghost);
    auto& log = ghost.AddComponent<ContactLog>();
    // Despite its name this box is never put on layer 9. It keeps its default layer, which the
    // settings do not separate from the floor's, and shows that the floor still holds other boxes.
    GameObject& solid = Box("Solid", {2.f, 1.f, 0.f});
    Body(solid);
    Steps(60);
    float ghostY = ghost.transform().position().y;
    float solidY = solid.transform().position().y;
    // The top face lies at -3 + 2 = -1, the same height as the floor's underside. Both objects are
    // on layer 9, a pair the settings leave colliding, so the floor is reported.
    GameObject& hall = Volume({-2.f, -3.f, 0.f}, Vec3(4.f));
    hall.SetLayer(9);
    auto& hallLog = hall.AddComponent<ContactLog>();
    Steps(2);

    Paths::SetAssets(before);
    ProjectSettings::Reload();
    EXPECT_LT(ghostY, -1.f) << "fell through the floor";
    EXPECT_NEAR(solidY, 0.5f, 0.05f);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(hallLog.Count("trigger enter Ghost"), 0) << "triggers follow the matrix too";
    EXPECT_EQ(hallLog.Count("trigger enter Floor"), 1);
}

TEST_F(Contacts, ALayerChangedInPlayTakesEffectAtTheNextStep) {
    auto before = UseGhostLayers();
    GameObject& floor = Floor(0.f);
    floor.SetLayer(9);
    GameObject& box = Box("Box", {0.f, 1.f, 0.f});
    Body(box);
    auto& log = box.AddComponent<ContactLog>();
    Steps(60);
    float restingY = box.transform().position().y;
    // The box is at rest here, so the floor contact already exists. The change must end that
    // contact with an exit call, although nothing has moved the two apart yet.
    box.SetLayer(8);
    Steps(60);
    float afterY = box.transform().position().y;

    Paths::SetAssets(before);
    ProjectSettings::Reload();
    EXPECT_NEAR(restingY, 0.5f, 0.05f);
    EXPECT_LT(afterY, -1.f) << "a ghost falls through the floor it rested on";
    EXPECT_EQ(log.calls, (std::vector<std::string>{"enter Floor", "exit Floor"}));
}

TEST_F(Contacts, ManyPairsEachBeginAndEndOncePerTouchingSpell) {
    // Enough pairs that the world's pair records grow and are taken out from the middle.
    constexpr int kBoxes = 80;
    Floor(0.f);
    std::vector<Rigidbody*> bodies;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < kBoxes; ++i) {
        // Ten boxes to a row, 1.5 apart and 1 wide, so neighbours never touch and each box has
        // just the floor pair. Box 37 is in column 7 and row 3, at x = 3.5 and z = -1.5. The
        // division i / 10 must stay in integers to give the row.
        GameObject& box = Box("Box", {1.5f * (i % 10) - 7.f, 0.6f, 1.5f * (i / 10) - 6.f});
        bodies.push_back(&Body(box));
        logs.push_back(&box.AddComponent<ContactLog>());
    }
    Steps(50);
    // Launching every second box ends pairs scattered among those that stay, and the resting boxes
    // must see no extra call from it.
    for (int i = 0; i < kBoxes; i += 2) bodies[i]->SetVelocity({0.f, 6.f, 0.f});
    Steps(10);
    for (int i = 0; i < kBoxes; ++i) {
        auto expected = i % 2 == 0 ? std::vector<std::string>{"enter Floor", "exit Floor"}
                                   : std::vector<std::string>{"enter Floor"};
        EXPECT_EQ(logs[i]->calls, expected) << "box " << i;
    }
    Steps(150);
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_EQ(logs[i]->Count("enter Floor"), i % 2 == 0 ? 2 : 1) << "box " << i;
}

TEST_F(Contacts, TriggerEnterFiresOncePerEntryOnBothObjectsAndExitWhenLeaving) {
    GameObject& volume = Volume({0.f, 0.f, 0.f});
    auto& volumeLog = volume.AddComponent<ContactLog>();
    GameObject& mover = Mover("Player", {-5.f, 0.f, 0.f});
    auto& moverLog = mover.AddComponent<ContactLog>();
    // Volume and mover overlap while |x| is below 1 + 0.25 = 1.25. So -3 and 4 are outside, while
    // -0.5, 0 and 0.5 are one continuous stay that must give a single entry. The steps after each
    // move let the physics world see that position.
    auto walkTo = [&](float x) {
        mover.transform().SetPosition({x, 0.f, 0.f});
        Steps(3);
    };
    walkTo(-3.f);
    EXPECT_TRUE(volumeLog.calls.empty());
    walkTo(-0.5f);
    walkTo(0.f);
    walkTo(0.5f);
    EXPECT_EQ(volumeLog.calls, std::vector<std::string>{"trigger enter Player"});
    EXPECT_EQ(moverLog.calls, std::vector<std::string>{"trigger enter Volume"});
    walkTo(4.f);
    walkTo(0.f);
    EXPECT_EQ(volumeLog.calls,
              (std::vector<std::string>{"trigger enter Player", "trigger exit Player",
                                        "trigger enter Player"}));
}

TEST_F(Contacts, ATriggerSwitchedOnWhileAlreadyOverlappingReportsTheEntry) {
    Mover("Player", {0.f, 0.f, 0.f});
    GameObject& volume = Volume({0.f, 0.f, 0.f});
    auto& log = volume.AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(log.Count("trigger enter Player"), 1);
    // Switching the volume off must forget the overlap without an exit call; otherwise switching
    // it on again would not count as a new entry.
    volume.SetActive(false);
    Steps(3);
    volume.SetActive(true);
    Steps(3);
    EXPECT_EQ(log.Count("trigger enter Player"), 2);
    EXPECT_EQ(log.Count("trigger exit Player"), 0) << "leaving the world is not an exit";
}

TEST_F(Contacts, TriggersReportStaticColliders) {
    // The wall spans x from 0.5 to 1.5 and the volume ends at 1, so they overlap. Neither has a
    // Rigidbody.
    Box("Wall", {1.f, 0.f, 0.f});
    GameObject& volume = Volume({0.f, 0.f, 0.f});
    auto& log = volume.AddComponent<ContactLog>();
    Steps(2);
    EXPECT_EQ(log.calls, std::vector<std::string>{"trigger enter Wall"});
}

// Switches its own object off at the first entry, as a one-hit volume does.
class OneShot : public Component {
public:
    int entries = 0;
    void OnTriggerEnter(Collider&) override {
        ++entries;
        gameObject().SetActive(false);
    }
};

TEST_F(Contacts, ATriggerSwitchedOffInsideItsCallGetsNoFurtherEntriesThatStep) {
    // Both movers are inside the volume from the first step, so a second entry is due when the
    // first one switches the volume off. They span 0.05 to 0.55 on either side of the centre and
    // do not touch each other.
    Mover("First", {0.3f, 0.f, 0.f});
    Mover("Second", {-0.3f, 0.f, 0.f});
    GameObject& volume = Volume({0.f, 0.f, 0.f});
    auto& shot = volume.AddComponent<OneShot>();
    Steps(3);
    EXPECT_EQ(shot.entries, 1);
}

// Throws out of the contact call itself, into the code that delivers it.
class Throws : public Component {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(Contacts, AThrowingContactCallIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    Floor(0.f);
    GameObject& box = Box("Box", {0.f, 0.6f, 0.f});
    Body(box);
    box.AddComponent<Throws>();
    // This log sits on the same object as Throws, so its entry shows that the exception did not
    // cost the other component its call.
    auto& log = box.AddComponent<ContactLog>();
    Steps(30);
    EXPECT_EQ(log.Count("enter Floor"), 1);
    EXPECT_TRUE(capture.Contains("broken handler"));
}
