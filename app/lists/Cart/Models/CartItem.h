#pragma once
#include "app/api/Interfaces/IWineObject.h"

#include <functional>
#include <memory>

namespace Cart::Models {

// One line of the cart: a wine and its number of bottles.
class CartItem {
public:
    CartItem(std::shared_ptr<API::Interfaces::IWineObject> wine, int targetCount)
        : count(targetCount), wineObject(std::move(wine)) {}

    int count = 1;
    std::shared_ptr<API::Interfaces::IWineObject> wineObject;
    // Told the new count by SetCount; the list item showing the line sets it.
    std::function<void(int)> onCountValueChanged;

    void SetCount(int targetCount) {
        count = targetCount;
        if (onCountValueChanged) onCountValueChanged(count);
    }
};

} // namespace Cart::Models
