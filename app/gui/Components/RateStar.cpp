/*
 * Hands the share unchanged to the star's image, if there is one.
 */
#include "app/gui/Components/RateStar.h"

#include "engine/ui/Image.h"

namespace Gui::Components {

void RateStar::Fill(float fillAmount) {
    if (imageToFill) imageToFill->SetFillAmount(fillAmount);
}

} // namespace Gui::Components
