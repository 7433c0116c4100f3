/*
 * Fills the recognised bottle's panel from a wine object and empties it when there is none. Setup
 * stores the wine and leads to RefreshGui or Clear; both write the same texts and meal pictograms,
 * so nothing of an earlier wine stays in them. The pictograms are collected once in OnCreate,
 * which has to run before a Setup for them to be highlighted. The button hands the stored wine to
 * the wine manager and hides the panel.
 */
#include "app/arcontent/Panels/WineArPanelBuilder.h"

#include "app/api/Managers/WineManager.h"
#include "app/api/Pictos/MealPicto.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/Components/DownloadableImage.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"

namespace Builders {

void WineArPanelBuilder::OnCreate() {
    if (viewMoreButton)
        Extensions::ButtonExtensions::SetOnClickListener(*viewMoreButton,
                                                         [this] { OnViewMoreButtonClick(); });
    if (mealPictosContainer) _mealPictos = Pictos::MealPicto::CollectUnder(*mealPictosContainer);
}

void WineArPanelBuilder::Setup(WinePtr obj) {
    _wine = std::move(obj);
    if (_wine)
        RefreshGui();
    else
        Clear();
}

void WineArPanelBuilder::Clear() {
    _wine.reset();
    if (wineTitle) wineTitle->SetText("");
    if (wineDescription) wineDescription->SetText("");
    for (Engine::Text* text : specTexts)
        if (text) text->SetText("");
    // An empty meal list highlights none of the pictograms.
    Pictos::MealPicto::Highlight(_mealPictos, {}, DimmedAlpha);
}

void WineArPanelBuilder::SetSpec(std::size_t index, const std::string& text, bool shown) {
    // A template may offer fewer spec texts than the three used here; the missing ones are
    // skipped.
    if (index >= specTexts.size() || !specTexts[index]) return;
    specTexts[index]->SetText(text);
    // The row is the text's parent, so hiding it also hides whatever else the row holds.
    if (Engine::SceneObject* row = specTexts[index]->GetSceneObject().GetParent()) row->SetActive(shown);
}

void WineArPanelBuilder::RefreshGui() {
    if (!_wine) return;
    Engine::TweenAnimation::RestartAll(GetSceneObject());
    if (wineTitle) wineTitle->SetText(_wine->GetDisplayName());
    if (wineDescription) wineDescription->SetText(_wine->GetDomainDescription());
    // A year of -1 stands for a wine without a vintage, which gets its own wording instead of a
    // number.
    const int year = _wine->GetYear();
    // The vintage row always shows; the two others only with something to say.
    SetSpec(0, year == -1 ? "non millésimé" : "Millésime : " + std::to_string(year), true);
    const std::string garde = _wine->GetGarde();
    SetSpec(1, garde, !garde.empty());
    // A rate of 0 or below counts as unrated and hides the row.
    const bool rated = _wine->GetRvfRate() > 0;
    SetSpec(2, rated ? "Note RVF : " + _wine->GetRvfRateString() : "", rated);
    Pictos::MealPicto::Highlight(_mealPictos, _wine->GetMealPictos(), DimmedAlpha);
    if (topRightImage) {
        // The placeholder is set first, so the previous wine's picture does not remain when this
        // one has no image path.
        if (auto* pictos = Pictos::PictosManager::Instance())
            topRightImage->SetSprite(pictos->GetEmptyWineIcon());
        if (const std::string path = _wine->GetImagePath(); !path.empty())
            topRightImage->SetupAndDisplay(path);
    }
}

void WineArPanelBuilder::OnViewMoreButtonClick() {
    if (!_wine) return;
    // The wine screen is requested while the panel is still active; the panel is hidden whether or
    // not a manager exists.
    if (auto* wines = Managers::WineManager::Instance()) wines->DisplayWineScreen(_wine, -1);
    GetSceneObject().SetActive(false);
}

} // namespace Builders
