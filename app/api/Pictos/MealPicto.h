#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Engine {
class Image;
}

namespace Pictos {

// One pictogram of the fixed meal row, dimmed when the wine does not go with that meal.
class MealPicto : public Engine::Component {
public:
    // One of the meal keys of a wine ("pictoFoodAperitif" ... "pictoFoodVegetable").
    std::string key;

    // Keeps the image's colour and sets its opacity.
    void SetAlpha(float alpha);

private:
    Engine::WeakRef<Engine::Image> _image;
};

} // namespace Pictos
