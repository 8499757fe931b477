/*
 * Checks how a mesh renderer tells a material it shares from one it owns. Calling material() gives
 * the renderer its own copy and makes it draw that copy, while sharedMaterial() returns whatever
 * it draws now without copying. The first group builds materials in code and compares values and
 * addresses. The second writes a material file and small scene files into a temporary assets
 * folder, loads them through SceneManager, and checks sharing, load errors and cloning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class MaterialTest : public EngineTest {
protected:
    MeshRenderer& MakeRenderer(const std::string& name) {
        return Make(name).AddComponent<MeshRenderer>();
    }
};

TEST_F(MaterialTest, SettingAFloatOnTheOwnMaterialChangesOnlyThatRenderer) {
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_cutoff", 0.f);
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // The numeric id and the string name reach the same property: the value is set here by id and
    // read back below by name.
    int cutoff = Material::PropertyToID("_cutoff");
    a.material().SetFloat(cutoff, 0.75f);

    EXPECT_FLOAT_EQ(a.material().GetFloat("_cutoff"), 0.75f);
    // After material() has made the copy, sharedMaterial() on the same renderer returns that copy
    // too, so it reads 0.75 while b and the original stay at 0.
    EXPECT_FLOAT_EQ(a.sharedMaterial().GetFloat("_cutoff"), 0.75f) << "a now draws its own";
    EXPECT_FLOAT_EQ(b.sharedMaterial().GetFloat("_cutoff"), 0.f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_cutoff"), 0.f);
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_FALSE(b.hasOwnMaterial());
}

TEST_F(MaterialTest, TheOwnMaterialIsMadeOnceAndKeepsTheSharedValues) {
    auto shared = std::make_shared<Material>();
    shared->color = Color{0.2f, 0.4f, 0.6f, 1.f};
    MeshRenderer& a = MakeRenderer("A");
    a.SetSharedMaterial(shared);
    Material& own = a.material();
    // Comparing addresses shows that a second call returns the existing copy. A fresh copy per
    // call would lose values set through an earlier reference.
    EXPECT_EQ(&a.material(), &own);
    EXPECT_EQ(own.color, shared->color);
}

TEST_F(MaterialTest, ChangingTheSharedMaterialReachesEveryRendererThatSharesIt) {
    auto shared = std::make_shared<Material>();
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Neither renderer has called material(), so both still point at one object and a write
    // through a is seen through b.
    a.sharedMaterial().SetFloat("_cutoff", 0.3f);
    EXPECT_FLOAT_EQ(b.sharedMaterial().GetFloat("_cutoff"), 0.3f);
}

TEST_F(MaterialTest, PropertyIdsAreStableAndDistinct) {
    int cutoff = Material::PropertyToID("_cutoff");
    EXPECT_EQ(Material::PropertyToID("_cutoff"), cutoff);
    EXPECT_NE(Material::PropertyToID("_Glossiness"), cutoff);
    Material m;
    // An unset property reads as 0, and reading it does not create it: HasProperty is still false
    // on the next line. It turns true after the first SetFloat.
    EXPECT_FLOAT_EQ(m.GetFloat(cutoff), 0.f);
    EXPECT_FALSE(m.HasProperty("_cutoff"));
    m.SetFloat(cutoff, 0.5f);
    EXPECT_TRUE(m.HasProperty("_cutoff"));
    EXPECT_FLOAT_EQ(m.GetFloat("_cutoff"), 0.5f);
}

class MaterialFiles : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // The process id and the test name keep the folders of test processes running side by
        // side, and of the tests within one process, apart.
        dir = std::filesystem::temp_directory_path() /
              ("render-materials-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "materials");
        // The old assets path has to be saved before it is replaced, because TearDown puts it back
        // for later tests.
        previousAssets = Paths::Assets();
        Paths::SetAssets(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a test loads it. The value 0.25 is what the tests look for.
        std::ofstream(dir / "materials" / "dissolve.json")
            << R"({"color": [0, 1, 0], "floats": [{"name": "_cutoff", "value": 0.25}]})";
    }
    void TearDown() override {
        // The assets path is static state, so it is restored before the folder it points to is
        // deleted.
        Paths::SetAssets(previousAssets);
        MaterialTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, previousAssets;
};

TEST_F(MaterialFiles, RenderersNamingOneFileShareItsMaterial) {
    // Material paths are relative to the assets folder set in SetUp. The three objects cover the
    // accepted forms: a mesh by name, by number (3 is the cylinder) or left out, and a material by
    // file path or written inline.
    std::ofstream(dir / "scene.json") << R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                      "material": "materials/dissolve.json"}]},
        {"name": "B", "components": [{"type": "MeshRenderer",
                                      "material": "materials/dissolve.json"}]},
        {"name": "C", "components": [{"type": "MeshRenderer", "mesh": 3,
                                      "material": {"color": "#ff0000"}}]}]})";
    std::string error;
    // A fatal check, since the lines below follow pointers into the loaded scene.
    ASSERT_TRUE(SceneManager::LoadScene((dir / "scene.json").string(), &error)) << error;
    Scene* scene = SceneManager::GetActiveScene();
    auto* a = scene->Find("A")->GetComponent<MeshRenderer>();
    auto* b = scene->Find("B")->GetComponent<MeshRenderer>();
    auto* c = scene->Find("C")->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->mesh, PrimitiveType::Sphere);
    EXPECT_EQ(c->mesh, PrimitiveType::Cylinder);
    // The same address, not just equal values: the file named twice yields one material object.
    EXPECT_EQ(&a->sharedMaterial(), &b->sharedMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial().GetFloat("_cutoff"), 0.25f);
    // The pair ff is 255, so red becomes 1, green and blue become 0, and the missing alpha counts
    // as 1.
    EXPECT_EQ(c->sharedMaterial().color, (Color{1.f, 0.f, 0.f, 1.f}));

    // Editing a's own copy must leave the file's material, which b still draws, at 0.25.
    a->material().SetFloat("_cutoff", 0.9f);
    EXPECT_FLOAT_EQ(b->sharedMaterial().GetFloat("_cutoff"), 0.25f);
}

TEST_F(MaterialFiles, AMissingMaterialFileFailsTheLoadWithItsName) {
    std::ofstream(dir / "scene.json") << R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "material": "materials/nope.json"}]}]})";
    std::string error;
    EXPECT_FALSE(SceneManager::LoadScene((dir / "scene.json").string(), &error));
    // The message has to hold the path as the scene file wrote it, so that the reader can find the
    // wrong entry.
    EXPECT_NE(error.find("materials/nope.json"), std::string::npos) << error;
}

TEST_F(MaterialFiles, AnUnknownMeshNameFailsTheLoad) {
    std::ofstream(dir / "scene.json") << R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]}]})";
    std::string error;
    EXPECT_FALSE(SceneManager::LoadScene((dir / "scene.json").string(), &error));
    EXPECT_NE(error.find("mesh"), std::string::npos) << error;
}

TEST_F(MaterialFiles, ClonesShareFileMaterialsAndCopyOwnOnes) {
    std::ofstream(dir / "scene.json") << R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer",
                                      "material": "materials/dissolve.json"}]}]})";
    ASSERT_TRUE(SceneManager::LoadScene((dir / "scene.json").string()));
    GameObject& original = *SceneManager::GetActiveScene()->Find("A");
    auto* r = original.GetComponent<MeshRenderer>();
    // Cloned while the original still draws the file's material, so the clone points at the same
    // object.
    GameObject* sharedCopy = Instantiate(original);
    ASSERT_NE(sharedCopy, nullptr);
    EXPECT_EQ(&sharedCopy->GetComponent<MeshRenderer>()->sharedMaterial(), &r->sharedMaterial());

    // From here the original owns its material. A clone made now gets a separate material that
    // starts with the same value, 0.6, so later edits to one do not reach the other.
    r->material().SetFloat("_cutoff", 0.6f);
    GameObject* ownCopy = Instantiate(original);
    auto* copied = ownCopy->GetComponent<MeshRenderer>();
    EXPECT_NE(&copied->sharedMaterial(), &r->sharedMaterial());
    EXPECT_FLOAT_EQ(copied->sharedMaterial().GetFloat("_cutoff"), 0.6f);
}

}  // namespace
