#include "app/scenes/MainScene.h"
#include "app/scenes/Theme.h"
#include "engine/core/Scene.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RendererFixture.h"

using AppScenes::Theme;

namespace {

// The app's frame at the default window size: 450 x 800 is the 1080 x 1920 layout at 5/12.
class MainSceneTest : public RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        _context->Resize(450, 800);
        _runtime->Service<Engine::UiSystem>().SetScreenSize({450, 800});
        Theme::RegisterFonts(_runtime->Service<Engine::Render::FontLibrary>(),
                             ZEV21_BINARY_DIR "/assets/fonts");
        AppScenes::MainScene::Register();
        _scene = _runtime->GetScenes().Load(AppScenes::MainScene::Name);
        ASSERT_NE(_scene, nullptr);
    }
    Engine::Scene* _scene = nullptr;
};

TEST_F(MainSceneTest, HeaderContentAndTabBarShareTheScreen) {
    Pixels p = Draw();
    const float scale = 450.0f / Theme::ReferenceWidth;
    const int header = static_cast<int>(Theme::HeaderHeight * scale),
              tabs = static_cast<int>(Theme::BottomBarHeight * scale);
    EXPECT_TRUE(p.Is(100, 5, Theme::Burgundy));
    EXPECT_TRUE(p.Is(100, header - 2, Theme::Burgundy));
    EXPECT_TRUE(p.Is(100, 400, Theme::Cream));
    EXPECT_TRUE(p.Is(100, 800 - tabs + 4, Theme::White));
    EXPECT_TRUE(p.Is(100, 795, Theme::White));
    // The title is drawn in cream in the middle of the header.
    int title = 0;
    for (int y = 0; y < header; ++y)
        for (int x = 150; x < 300; ++x) title += p.Is(x, y, Theme::Cream, 30);
    EXPECT_GT(title, 100);

    const Engine::Rect content =
        Engine::RectTransform::Of(*_scene->Find("MainCanvas/Content"))->GetWorldRect();
    EXPECT_NEAR(content.y, tabs, 1.5f) << "content sits on the tab bar";
    EXPECT_NEAR(content.y + content.height, 800 - header, 1.5f) << "and under the header";
}

} // namespace
