/*
 * Hooks the list item's setup so that a rating label follows the wine set on it. The handler is
 * wrapped once on creation; each later setup runs the earlier handler first, then looks the wine
 * up by EAN in the stored result.
 */
#include "app/reco/Components/UI_OrvelleRating.h"

#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "engine/ui/Text.h"

namespace Gui::Components::Orvelle {

void UI_OrvelleRating::OnCreate() {
    if (!builder) return;
    // Added to what the item already does on setup, not in place of it.
    builder->OnSetup = [previous = std::move(builder->OnSetup),
                        show = Engine::Guarded(*this, [this](const auto& wine) { ShowRating(wine); })](
                           const Builders::Components::WineListItemBuilder::WinePtr& wine) {
        if (previous) previous(wine);
        show(wine);
    };
}

void UI_OrvelleRating::ShowRating(const std::shared_ptr<API::Interfaces::IWineObject>& wine) {
    if (!orvelleRatingLabel) return;
    const auto result = Managers::OrvelleManager::PersonalizedResult();
    const auto rating = result && wine ? result->FindRatingByEan(wine->GetEan()) : std::nullopt;
    std::string text;
    if (rating) {
        text = templateText;
        if (const auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(*rating));
    }
    // Set even when there is no rating: the empty text clears what a former wine left on the
    // label.
    orvelleRatingLabel->SetText(std::move(text));
}

} // namespace Gui::Components::Orvelle
