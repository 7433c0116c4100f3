/*
 * Tests how packed bytes become a bundle of templates, and how failures are sorted into two kinds.
 * Damage to the archive or its manifest makes Load fail with a text that says why. Damage to a
 * single model or texture still gives a bundle, with the error listed in GetErrors and a
 * placeholder in its place. The tests pack a fixture, load it, instantiate the main template into
 * an empty scene and inspect the objects. Unloading is covered too: it takes down the instances
 * and disables templates copied earlier.
 */
#include "engine/bundles/BundleLoader.h"
#include "engine/bundles/Spin.h"
#include "engine/bundles/VideoScreen.h"
#include "engine/core/Transform.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"
#include "tests/engine/bundles/BundleFixture.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

using Engine::Bundles::BundleLoader;
using Testing::BundleFixture;

// The model with an accessor claiming more elements than its buffer view holds (lengths kept).
std::string OverreachingGlb() {
    std::string glb = BundleFixture::QuadGlb();
    const auto at = glb.find("\"count\":4");
    EXPECT_NE(at, std::string::npos);
    // The old and new text are both 9 characters, so the chunk lengths and offsets in the file
    // stay right and the count is the one thing that is wrong. It goes from the quad's 4 elements
    // to 9.
    glb.replace(at, 9, "\"count\":9");
    return glb;
}

TEST(BundleLoader, BuildsTheTemplatesOfItsManifest) {
    Testing::Harness harness;
    harness.EmptyScene();
    auto bundle = BundleLoader::Load(BundleFixture::Pack(BundleFixture::GoodFiles()));
    ASSERT_TRUE(bundle) << bundle.ErrorText();
    EXPECT_EQ((*bundle)->GetName(), "ZEV21_test");
    // A bundle can load and still carry errors, so success alone does not prove that the content
    // was good.
    EXPECT_TRUE((*bundle)->GetErrors().empty());
    ASSERT_EQ((*bundle)->GetAllTemplates().size(), 2u);
    ASSERT_NE((*bundle)->GetMainTemplate(), nullptr);
    EXPECT_EQ((*bundle)->GetMainTemplate()->GetName(), "Page"); // "main" wins over the first

    Engine::SceneObject* page = Engine::Instantiate(*(*bundle)->GetMainTemplate());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetChildCount(), 2u);
    // Children keep the order of the manifest, so 0 is the model and 1 is the cue.
    Engine::SceneObject& wine = page->GetChild(0);
    EXPECT_EQ(wine.GetName(), "SM_3401234567890_x");
    EXPECT_FLOAT_EQ(wine.GetTransform().GetLocalPosition().x, 0.5f);
    ASSERT_NE(wine.GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_FLOAT_EQ(wine.GetComponent<Engine::BoxCollider>()->GetCenter().y, 0.1f);

    const auto renderers = wine.GetComponentsInChildren<Engine::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    const auto& material = *renderers[0]->GetMaterial();
    EXPECT_EQ(material.GetShader(), Engine::Material::Shader::Lit);
    EXPECT_FLOAT_EQ(material.GetFloat("roughness"), 0.9f); // the template's change over the model's 0.1
    // The manifest changes only the roughness, so the green of 0.4 from the model must come
    // through untouched.
    EXPECT_NEAR(material.GetColor("color").g, 0.4f, 1e-6);
    EXPECT_EQ(renderers[0]->GetMesh()->positions.size(), 4u);
    EXPECT_EQ(renderers[0]->GetMesh()->normals.size(), 4u);

    // The component comes from the "video" entry in the material of the quad, not from a component
    // listed in the manifest.
    auto* screen = page->GetChild(1).GetComponent<Engine::Bundles::VideoScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->clipName, "clip");
    // The material is fetched once and checked after each switch below, so ShowFrames has to
    // change this very material rather than put another on the renderer.
    const auto& screenMaterial = page->GetChild(1).GetComponent<Engine::MeshRenderer>()->GetMaterial();
    EXPECT_EQ(screenMaterial->GetTexture(), (*bundle)->GetTexture("pic")) << "the still picture first";
    EXPECT_EQ(screenMaterial->GetRenderTexture(), nullptr);
    screen->ShowFrames(true);
    EXPECT_EQ(screenMaterial->GetRenderTexture(), screen->target);
    // Turning the frames off must clear the render texture again, so the switch works in both
    // directions.
    screen->ShowFrames(false);
    EXPECT_EQ(screenMaterial->GetRenderTexture(), nullptr);

    // The spin turns the object a quarter turn a second.
    harness.Advance(1.0);
    // 90 degrees a second for one second gives 90. The tolerance of 2 degrees allows for about
    // 0.02 seconds of difference in the stepped time.
    EXPECT_NEAR(wine.GetTransform().GetLocalEulerAngles().y, 90.0f, 2.0f);
}

TEST(BundleLoader, UnloadingDestroysWhatWasMadeFromIt) {
    Testing::Harness harness;
    harness.EmptyScene();
    auto bundle = BundleLoader::Load(BundleFixture::Pack(BundleFixture::GoodFiles())).Value();
    // A copy, taken before Unload, since the bundle's own list is empty afterwards.
    const Engine::Template kept = *bundle->GetMainTemplate();
    // Weak references can still be asked after the objects are destroyed, where plain pointers
    // would dangle.
    Engine::WeakRef<Engine::SceneObject> first = Engine::Instantiate(kept);
    Engine::WeakRef<Engine::SceneObject> second = Engine::Instantiate(kept);
    EXPECT_EQ(bundle->LiveInstanceCount(), 2u);
    bundle->Unload();
    // The instances are gone once a frame has been stepped, so the references are checked after
    // it.
    harness.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(bundle->GetAllTemplates().empty());
    // A template copied out before builds nothing now.
    EXPECT_EQ(Engine::Instantiate(kept), nullptr);
}

// One bundle that must not load. The error is a part of the expected text, so the wording around
// it may change.
struct RefusedCase {
    const char* what;
    std::string bytes;
    const char* error;
};

class RefusedBundle : public testing::TestWithParam<RefusedCase> {};

// No harness is made here: these bundles are refused before anything would be built in a scene.
TEST_P(RefusedBundle, SaysWhy) {
    auto bundle = BundleLoader::Load(GetParam().bytes);
    ASSERT_FALSE(bundle) << GetParam().what;
    EXPECT_NE(bundle.ErrorText().find(GetParam().error), std::string::npos) << bundle.ErrorText();
}

// The cases go from the outside in: the bytes, the archive, the manifest, its format number, the
// paths it names and its components. The path cases pack no model at all, so the path itself has
// to be refused before the file is looked up.
INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedBundle,
    testing::Values(
        RefusedCase{"empty", "", "empty"}, RefusedCase{"text", "not a bundle at all", "not a zip"},
        RefusedCase{"no manifest", BundleFixture::Pack({{"x.txt", "x"}}), "no file \"manifest.json\""},
        RefusedCase{"manifest not JSON", BundleFixture::Pack({{"manifest.json", "{"}}), "not JSON"},
        RefusedCase{"other format", BundleFixture::Pack({{"manifest.json", R"({"format": 2, "name": "a"})"}}),
                    "format 2"},
        RefusedCase{"escaping path",
                    BundleFixture::Pack({{"manifest.json", BundleFixture::Manifest("../x.glb")}}),
                    "not a path inside the bundle"},
        RefusedCase{"absolute path",
                    BundleFixture::Pack({{"manifest.json", BundleFixture::Manifest("/tmp/x.glb")}}),
                    "not a path inside the bundle"},
        RefusedCase{"unknown component",
                    BundleFixture::Pack({{"manifest.json",
                                          R"({"format": 1, "name": "a", "templates": [{"name": "t",
                                                          "components": [{"type": "Laser"}]}]})"}}),
                    "unknown component \"Laser\""}));

// The files are laid over GoodFiles, so a case lists just what differs from a bundle that loads
// without errors.
struct PlaceholderCase {
    const char* what;
    std::map<std::string, std::string> files;
    const char* error;
};

class PlaceholderContent : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(PlaceholderContent, StandsInWithAnError) {
    Testing::Harness harness;
    harness.EmptyScene();
    auto files = BundleFixture::GoodFiles();
    for (const auto& [path, bytes] : GetParam().files) {
        // Empty bytes mean "remove this file", except for the picture, where they mean a file of
        // zero length. So {"models/quad.glb", ""} tests a missing model, and {"textures/pic.png",
        // ""} an empty texture.
        if (bytes.empty() && path != "textures/pic.png")
            files.erase(path);
        else
            files[path] = bytes;
    }
    auto bundle = BundleLoader::Load(BundleFixture::Pack(files));
    ASSERT_TRUE(bundle) << bundle.ErrorText();
    ASSERT_FALSE((*bundle)->GetErrors().empty()) << GetParam().what;
    // Only the first error is compared, so the damage of a case has to be the first thing
    // reported.
    EXPECT_NE((*bundle)->GetErrors()[0].find(GetParam().error), std::string::npos)
        << (*bundle)->GetErrors()[0];
    // The content still builds, with something in the place of what was lost.
    Engine::SceneObject* page = Engine::Instantiate(*(*bundle)->GetMainTemplate());
    ASSERT_NE(page, nullptr);
    // One renderer for the model and one for the cue's quad. The count stays 2 when the model is
    // lost, because its placeholder is drawn as well.
    EXPECT_EQ(page->GetComponentsInChildren<Engine::MeshRenderer>().size(), 2u);
    const auto picture = (*bundle)->GetTexture("pic");
    ASSERT_NE(picture, nullptr);
    // Derived from the expected text: "texture "pic"" gives true, while "model "quad"" and "not a
    // binary glTF" give false. In the model cases the picture must therefore still be the real
    // one.
    const bool textureCase = std::string(GetParam().error).starts_with("texture");
    EXPECT_EQ(picture->IsPlaceholder(), textureCase);
}

// The missing texture is made by pointing the manifest at a name that is not packed, since empty
// bytes for the picture would keep it as an empty file.
INSTANTIATE_TEST_SUITE_P(
    BadContent, PlaceholderContent,
    testing::Values(
        PlaceholderCase{"missing model", {{"models/quad.glb", ""}}, "model \"quad\": the bundle has no file"},
        PlaceholderCase{"not a model", {{"models/quad.glb", "hello"}}, "not a binary glTF"},
        PlaceholderCase{
            "truncated buffers", {{"models/quad.glb", BundleFixture::TruncatedGlb()}}, "model \"quad\""},
        PlaceholderCase{"accessor past its view", {{"models/quad.glb", OverreachingGlb()}}, "model \"quad\""},
        PlaceholderCase{"empty texture", {{"textures/pic.png", ""}}, "texture \"pic\""},
        PlaceholderCase{"huge texture", {{"textures/pic.png", BundleFixture::HugePng()}}, "texture \"pic\""},
        PlaceholderCase{"missing texture",
                        {{"manifest.json", BundleFixture::Manifest("models/quad.glb", "textures/none.png")}},
                        "texture \"pic\": the bundle has no file"}));

} // namespace
