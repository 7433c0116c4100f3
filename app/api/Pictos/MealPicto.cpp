#include "app/api/Pictos/MealPicto.h"

#include "engine/ui/Image.h"

namespace Pictos {

void MealPicto::SetAlpha(float alpha) {
    if (!_image) _image = GetComponent<Engine::Image>();
    Engine::Image* image = _image.Get();
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

} // namespace Pictos
