#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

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

    // Every pictogram under `container`, inactive ones included, each once.
    static std::vector<MealPicto*> CollectUnder(const Engine::SceneObject& container);
    // Full opacity for the pictograms of `meals`, `dimmed` for the others.
    static void Highlight(const std::vector<MealPicto*>& pictos, const std::vector<std::string>& meals,
                          float dimmed);

private:
    Engine::WeakRef<Engine::Image> _image;
};

} // namespace Pictos
