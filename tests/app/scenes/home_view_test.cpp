/*
 * Loads the main scene at several phone sizes, fills the home page with a long advice and the quiz
 * entry by raising the managers' own events, then compares each wrapped text's measured height
 * with its box. The fixture sets the frame size, the UI size and the fonts before loading, because
 * the measured heights depend on all three.
 */
#include "app/scenes/MainScene.h"
#include "app/scenes/Theme.h"
#include "app/screens/Advice/UI_DailyAdvice.h"
#include "app/screens/Advice/WineAdvice.h"
#include "app/screens/Advice/WineAdviceManager.h"
#include "app/screens/Home/HomePageManager.h"
#include "engine/core/Scene.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "tests/engine/render/RendererFixture.h"

using AppScenes::Theme;

namespace {

// The home page at the phone sizes it is used at: every text's box holds all its lines, as the renderer
// lays them out at that scale (a box one line short drops the last line).
class HomeViewTest : public RendererFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        const auto [width, height] = GetParam();
        // The render context and the UI system each keep a size of their own; the two must agree,
        // or the layout is made for another screen than the one drawn.
        _context->Resize(width, height);
        _runtime->Service<Engine::UiSystem>().SetScreenSize({float(width), float(height)});
        Theme::RegisterFonts(_runtime->Service<Engine::Render::FontLibrary>(),
                             ZEV21_BINARY_DIR "/assets/fonts");
        AppScenes::MainScene::Register();
        _scene = _runtime->GetScenes().Load(AppScenes::MainScene::Name);
        ASSERT_NE(_scene, nullptr);
    }
    Engine::Scene* _scene = nullptr;
};

TEST_P(HomeViewTest, EveryTextOfThePageFitsItsBox) {
    Draw();
    // Raised by hand with an answer long enough to wrap over several lines; the draw further down
    // lays the new text out before it is measured.
    Advice::WineAdviceManager::OnDailyWineAdviceLoaded.Invoke(
        {"Faut-il ouvrir un vin rouge à l’avance ?", "Pour un rouge jeune et tannique, oui : l’ouvrir une "
                                                     "heure avant ou le carafer l’assouplit. Pour un vin "
                                                     "de plus de quinze ans, non : ouvrez-le au dernier "
                                                     "moment, car ses arômes fragiles s’évaporent vite."});
    Home::HomePageManager::OnOrvelleQuizzEnableChecked.Invoke(true);
    Draw();
    Engine::SceneObject* home = _scene->Find("Home");
    ASSERT_NE(home, nullptr);
    int checked = 0;
    for (const Engine::Text* text : home->GetComponentsInChildren<Engine::Text>(false)) {
        // Only a wrapped text gets taller as its box gets narrower, so empty and unwrapped ones
        // are left out and not counted.
        if (text->GetText().empty() || !text->GetWordWrap()) continue;
        const Engine::Rect box = Engine::RectTransform::Of(text->GetSceneObject())->GetRect();
        const auto size = Engine::TextMeasurer::Current().Measure(*text, box.width);
        // Half a unit absorbs rounding: a text 100 high passes in a box of 99.6 and fails in one
        // of 99.4.
        EXPECT_GE(box.height + 0.5f, size.y) << text->GetText();
        ++checked;
    }
    EXPECT_GE(checked, 5) << "the headband, the quiz entry and the advice were all laid out";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, HomeViewTest,
                         ::testing::Values(std::pair{360, 780}, std::pair{450, 800}, std::pair{1080, 1920}));

} // namespace
