#include "app/scenes/OrvelleQuizzView.h"

#include "app/content/QuizContent.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Components/Loader/Custom/CircleLoader.h"
#include "app/reco/Components/ProgressDots.h"
#include "app/reco/Components/UI_OrvelleRating.h"
#include "app/reco/Screens/OrvelleQuizzScreen.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Widgets.h"
#include "engine/image/ShapeCanvas.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <array>

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Gui::Screen::Orvelle::OrvelleQuizzScreen;

// The column of the page, in reference pixels below the top of the content area.
constexpr float DotsTop = Theme::Space(38);
constexpr float QuestionTop = Theme::Space(44);
constexpr float QuestionHeight = Theme::Space(18);
constexpr float AnswersTop = Theme::Space(64);
constexpr float AnswerHeight = Theme::Space(16);
constexpr float AnswerStep = AnswerHeight + Theme::Space(3);
constexpr float ButtonsTop =
    Theme::ReferenceHeight - Theme::HeaderHeight - Theme::BottomBarHeight - Theme::Space(24);
constexpr float ButtonWidth = Theme::Space(56);
constexpr float ResultTop = QuestionTop + QuestionHeight;
constexpr float ResultHeight = ButtonsTop + Widgets::ButtonHeight - ResultTop;
constexpr float DotSide = Theme::Space(4);
constexpr float DotStep = Theme::Space(11);
constexpr float RatingHeight = Theme::Space(7);

// The price bands are shown from the lowest to no limit; the service's codes stay in answer order.
constexpr std::array<std::size_t, 4> PriceRows{0, 2, 1, 3};
constexpr std::array<std::size_t, 4> InOrder{0, 1, 2, 3};

void Shift(SceneObject& o, float x) {
    auto& rect = *RectTransform::Of(o);
    rect.SetAnchoredPosition({x, rect.GetAnchoredPosition().y});
}

void Disc(SceneObject& o, Engine::Color color) {
    o.AddComponent<Engine::Image>().SetColor(color);
    o.AddComponent<Engine::ImageShape>().SetCornerRadius(RectTransform::Of(o)->GetSize().y / 2);
}

// An answer card: a radio mark on the left, the answer, and the panel's icon on the right. It calls the
// screen when it is switched on.
Engine::Toggle& Answer(SceneObject& panel, OrvelleQuizzScreen& screen, int index, std::size_t row,
                       const std::string& text, const char* icon, Engine::ToggleGroup& group) {
    SceneObject& card = Widgets::Box(panel, ("Answer" + std::to_string(index)).c_str(),
                                     static_cast<float>(row) * AnswerStep, 0, AnswerHeight);
    Widgets::Style(card, Theme::Card);
    auto& toggle = card.AddComponent<Engine::Toggle>();
    toggle.SetGroup(&group);

    SceneObject& ring = RectTransform::CreateObject("Radio", &card);
    auto& ringRect = *RectTransform::Of(ring);
    ringRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    ringRect.SetPivot({0, 0.5f});
    ringRect.SetSizeDelta({Theme::Space(7), Theme::Space(7)});
    ringRect.SetAnchoredPosition({Theme::Space(4), 0});
    Disc(ring, Theme::Divider);
    SceneObject& hole = RectTransform::CreateObject("Hole", &ring);
    RectTransform::Of(hole)->Stretch();
    RectTransform::Of(hole)->SetSizeDelta({-Theme::Space(1), -Theme::Space(1)});
    Disc(hole, Theme::White);
    SceneObject& check = RectTransform::CreateObject("Check", &ring);
    RectTransform::Of(check)->Stretch();
    RectTransform::Of(check)->SetSizeDelta({-Theme::Space(3), -Theme::Space(3)});
    Disc(check, Theme::Burgundy);
    toggle.SetCheckGraphic(check.GetComponent<Engine::Image>());

    SceneObject& label = RectTransform::CreateObject("Label", &card);
    auto& labelRect = *RectTransform::Of(label);
    labelRect.Stretch();
    labelRect.SetSizeDelta({-Theme::Space(28), 0});
    labelRect.SetAnchoredPosition({Theme::Space(2), 0});
    Widgets::Label(
        label, text,
        {Theme::TextFamily, Theme::BodySize * 0.9f, Theme::Charcoal, Engine::Alignment::MiddleLeft});

    SceneObject& glyph = RectTransform::CreateObject("Icon", &card);
    auto& glyphRect = *RectTransform::Of(glyph);
    glyphRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    glyphRect.SetPivot({1, 0.5f});
    glyphRect.SetSizeDelta({Theme::Space(10), Theme::Space(10)});
    glyphRect.SetAnchoredPosition({-Theme::Space(3), 0});
    Widgets::Label(glyph, icon,
                   {Theme::IconFamily, Theme::IconSize * 0.75f, Theme::Gold, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});

    toggle.OnValueChanged().Add(screen, [&screen, index](bool on) {
        if (!on) return;
        screen.ChooseAnswer(index);
        screen.ShowNextButton(true);
    });
    return toggle;
}

// One answer panel: its four answers, in `rows` order.
SceneObject& Panel(SceneObject& container, const char* name, OrvelleQuizzScreen& screen,
                   const Content::QuizContent::Answers& answers, const std::array<std::size_t, 4>& rows,
                   const char* icon, OrvelleQuizzScreen::Toggles& toggles) {
    SceneObject& panel = Widgets::Box(container, name, AnswersTop, Theme::ReferenceWidth, 4 * AnswerStep);
    auto& group = panel.AddComponent<Engine::ToggleGroup>();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::size_t answer = rows[row];
        toggles[answer] = &Answer(panel, screen, static_cast<int>(answer), row, answers[answer], icon, group);
    }
    return panel;
}

Engine::Slider& Dots(SceneObject& container, int count) {
    const float width = DotStep * static_cast<float>(count - 1) + DotSide;
    SceneObject& row = Widgets::Box(container, "DotCounter", DotsTop, width, DotSide);
    auto& slider = row.AddComponent<Engine::Slider>();
    slider.SetInteractable(false);
    auto& dots = row.AddComponent<Gui::Components::Orvelle::ProgressDots>();
    dots.slider = &slider;
    dots.reachedColor = Theme::Burgundy;
    dots.aheadColor = Theme::Divider;
    for (int i = 0; i < count; ++i) {
        SceneObject& dot = RectTransform::CreateObject(("Dot" + std::to_string(i)).c_str(), &row);
        auto& rect = *RectTransform::Of(dot);
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({DotSide, DotSide});
        rect.SetAnchoredPosition({DotStep * static_cast<float>(i), 0});
        Disc(dot, Theme::Divider);
        dot.GetComponent<Engine::Image>()->SetRaycastTarget(false);
        dots.dots.push_back(dot.GetComponent<Engine::Image>());
    }
    return slider;
}

SceneObject& StateBox(SceneObject& panel, const char* name) {
    SceneObject& o = RectTransform::CreateObject(name, &panel);
    RectTransform::Of(o)->Stretch();
    return o;
}

// A white ring, tinted by the image that shows it.
std::shared_ptr<Engine::Sprite> Ring() {
    constexpr int side = 128;
    static const auto sprite = [] {
        Engine::ShapeCanvas canvas(side, side);
        canvas.Fill(Engine::ShapeCanvas::Ring({side / 2.f, side / 2.f}, side / 2.f - 10, 16),
                    Engine::Color::White());
        return Engine::Sprite::FromTexture(
            Engine::Texture::Create("QuizLoader", side, side, canvas.Rgba8(Engine::Color::White())));
    }();
    return sprite;
}

SceneObject& Loading(SceneObject& panel) {
    SceneObject& state = StateBox(panel, "LoadingPanel");
    SceneObject& spinner =
        Widgets::Box(state, "Loader", Theme::Space(24), Theme::Space(16), Theme::Space(16));
    auto& ring = spinner.AddComponent<Engine::Image>();
    ring.SetSprite(Ring());
    ring.SetColor(Theme::Burgundy);
    auto& loader = spinner.AddComponent<Gui::Components::Loader::Custom::CircleLoader>();
    loader.ImageRef = &ring;
    loader.loaderColor = Theme::Burgundy;
    loader.playOnCreation = true;
    Widgets::Label(state, "Message", "Nous cherchons les vins qui vous ressemblent…",
                   {Theme::TextFamily, Theme::BodySize, Theme::Muted}, Theme::Space(46), Theme::Space(12));
    return state;
}

SceneObject& Error(SceneObject& panel, OrvelleQuizzScreen& screen) {
    SceneObject& state = StateBox(panel, "ErrorPanel");
    Widgets::Label(state, "Icon", "cloud_off", {Theme::IconFamily, Theme::IconSize * 2, Theme::Burgundy},
                   Theme::Space(16), Theme::Space(20));
    Widgets::Label(state, "Title", "Recommandations indisponibles",
                   {Theme::SemiboldFamily, Theme::HeadingSize * 0.9f, Theme::Charcoal}, Theme::Space(38),
                   Theme::Space(10));
    Widgets::Label(state, "Message",
                   "Le service de recommandation n’a pas pu répondre. Vos réponses sont gardées : réessayez "
                   "dans un instant.",
                   {Theme::TextFamily, Theme::BodySize * 0.9f, Theme::Muted}, Theme::Space(49),
                   Theme::Space(20));
    Widgets::Button(state, "Retry", "Réessayer", Theme::PrimaryButton, Theme::Cream, Theme::Space(74),
                    ButtonWidth)
        .OnClick()
        .Add(screen, [&screen] { screen.RetryPersonalizedResult(); });
    Widgets::Button(state, "Restart", "Recommencer le quiz", Theme::SecondaryButton, Theme::Burgundy,
                    Theme::Space(94), ButtonWidth)
        .OnClick()
        .Add(screen, [&screen] { screen.Setup(); });
    return state;
}

SceneObject& WineList(SceneObject& panel, OrvelleQuizzScreen& screen) {
    SceneObject& state = StateBox(panel, "WineListPanel");
    SceneObject& view = RectTransform::CreateObject("View", &state);
    RectTransform::Of(view)->Stretch();
    view.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    view.AddComponent<Engine::Mask>().SetShowMaskGraphic(false);
    SceneObject& rows = RectTransform::CreateObject("Rows", &view);
    auto& rowsRect = *RectTransform::Of(rows);
    rowsRect.SetAnchors({0, 1}, {1, 1});
    rowsRect.SetPivot({0.5f, 1});
    rowsRect.SetSizeDelta({0, 0});
    auto& layout = rows.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding({Theme::Space(3), Theme::Space(3), Theme::Space(1), Theme::Space(3)});
    layout.SetSpacing(Theme::Space(2));
    layout.SetChildAlignment(Engine::Alignment::UpperCenter);
    layout.SetControlChildSize(Engine::Axis::Vertical, true);
    rows.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::Axis::Vertical,
                                                          Engine::ContentSizeFitter::Fit::Preferred);
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetContent(&rowsRect);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);

    auto& list = rows.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = OrvelleQuizzView::RecoWineRowItem();
    SceneObject& none = Widgets::Box(state, "NoResults", Theme::Space(20), 0, Theme::Space(24));
    Widgets::Label(none, "Aucun vin de la foire ne correspond à ces réponses. Essayez un autre budget !",
                   {Theme::TextFamily, Theme::BodySize, Theme::Muted});
    list.noResultsContainer = &none;
    screen.resultGuiList = &list;
    return state;
}

void BuildRecoRow(SceneObject& root) {
    ListItemViews::WineRowItem().GetBuilder()(root);
    // One line more at the bottom of the card, under the wine's details.
    constexpr float height = ListItemViews::RowItemHeight + RatingHeight;
    auto& rect = *RectTransform::Of(root);
    rect.SetSizeDelta({rect.GetSizeDelta().x, height});
    root.GetComponent<Engine::LayoutElement>()->SetPreferredSize(Engine::Axis::Vertical, height);

    SceneObject& line = RectTransform::CreateObject("OrvelleRating", &root);
    auto& lineRect = *RectTransform::Of(line);
    lineRect.SetAnchors({0, 0}, {1, 0});
    lineRect.SetPivot({0, 0});
    lineRect.SetSizeDelta({-Theme::Space(63), Theme::Space(6)});
    lineRect.SetAnchoredPosition({Theme::Space(28), Theme::Space(2)});
    auto& rating = root.AddComponent<Gui::Components::Orvelle::UI_OrvelleRating>();
    rating.builder = root.GetComponent<Gui::Builders::Components::WineListItemBuilder>();
    rating.orvelleRatingLabel =
        &Widgets::Label(line, "",
                        {Theme::SemiboldFamily, Theme::CaptionSize * 0.9f, Theme::Burgundy,
                         Engine::Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    rating.templateText = Content::QuizContent::Shipped().ratingTemplate;
}

} // namespace

Engine::Template OrvelleQuizzView::RecoWineRowItem() {
    return Engine::Template("RecoWineRowItem", &BuildRecoRow,
                            [] { return std::make_unique<RectTransform>(); });
}

bool OrvelleQuizzView::Fill(const std::string& key, SceneObject& root, SceneObject& container) {
    if (key != Key) return false;
    const Content::QuizContent& quiz = Content::QuizContent::Shipped();
    auto& screen = root.AddComponent<OrvelleQuizzScreen>();
    screen.key = Key;
    for (const std::string& question : quiz.questions) screen.questions.push_back({question});

    screen.dotCounter = &Dots(container, static_cast<int>(Content::QuizContent::QuestionCount));
    screen.questionLabel = &Widgets::Label(container, "Question", "",
                                           {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal},
                                           QuestionTop, QuestionHeight);
    screen.coffeeQuestionModale = &Panel(container, "CoffeeQuestion", screen, quiz.coffeeAnswers, InOrder,
                                         "local_cafe", screen.coffeeToggles);
    screen.questionModale =
        &Panel(container, "TasteQuestion", screen, quiz.tasteAnswers, InOrder, "wine_bar", screen.toggles);
    screen.priceQuestionModale =
        &Panel(container, "PriceQuestion", screen, quiz.priceAnswers, PriceRows, "euro", screen.priceToggles);
    SceneObject& back =
        Widgets::Box(container, "ReturnButton", ButtonsTop, ButtonWidth, Widgets::ButtonHeight);
    Shift(back, -(ButtonWidth / 2 + Theme::Space(2)));
    Widgets::Button(back, "Button", "Précédent", Theme::SecondaryButton, Theme::Burgundy, 0, ButtonWidth)
        .OnClick()
        .Add(screen, [&screen] { screen.PreviousStep(); });
    SceneObject& next = Widgets::Box(container, "NextButton", ButtonsTop, ButtonWidth, Widgets::ButtonHeight);
    Shift(next, ButtonWidth / 2 + Theme::Space(2));
    Widgets::Button(next, "Button", "Suivant", Theme::PrimaryButton, Theme::Cream, 0, ButtonWidth)
        .OnClick()
        .Add(screen, [&screen] { screen.NextStep(); });
    SceneObject& result =
        Widgets::Box(container, "ResultButton", ButtonsTop, ButtonWidth, Widgets::ButtonHeight);
    Shift(result, ButtonWidth / 2 + Theme::Space(2));
    Widgets::Button(result, "Button", "Voir mes vins", Theme::PrimaryButton, Theme::Cream, 0, ButtonWidth)
        .OnClick()
        .Add(screen, [&screen] { screen.GetPersonalizedResult(); });
    screen.returnButton = &back;
    screen.nextButton = &next;
    screen.resultButton = &result;

    SceneObject& panel =
        Widgets::Box(container, "ResultPanel", ResultTop, Theme::ReferenceWidth, ResultHeight);
    panel.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    screen.wineListPanel = &WineList(panel, screen);
    screen.loadingPanel = &Loading(panel);
    screen.errorPanel = &Error(panel, screen);
    screen.resultPanel = &panel;
    return true;
}

} // namespace AppScenes
