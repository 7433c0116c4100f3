/*
 * Shows which meals suit a wine by changing the opacity of a row of pictograms: CollectUnder
 * gathers them, then Highlight looks up each one's key among the wine's meals and passes the
 * result to SetAlpha.
 */
#include "app/api/Pictos/MealPicto.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Pictos {

void MealPicto::SetAlpha(float alpha) {
    // Looked up on first use, and again on later calls while none is found.
    if (!_image) _image = GetComponent<Engine::Image>();
    Engine::Image* image = _image.Get();
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

std::vector<MealPicto*> MealPicto::CollectUnder(const Engine::SceneObject& container) {
    std::vector<MealPicto*> pictos;
    for (MealPicto* picto : container.GetComponentsInChildren<MealPicto>(true))
        if (std::find(pictos.begin(), pictos.end(), picto) == pictos.end()) pictos.push_back(picto);
    return pictos;
}

// An empty meal list dims every pictogram.
void MealPicto::Highlight(const std::vector<MealPicto*>& pictos, const std::vector<std::string>& meals,
                          float dimmed) {
    for (MealPicto* picto : pictos)
        picto->SetAlpha(std::find(meals.begin(), meals.end(), picto->key) != meals.end() ? 1.0f : dimmed);
}

} // namespace Pictos
