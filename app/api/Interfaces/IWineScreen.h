#pragma once
#include "app/api/Interfaces/IWineObject.h"

#include <memory>

namespace API::Interfaces {

// A screen that shows one wine (the wine sheet "Wine", the tasting sheet "Tasting"): WineManager hands it
// the wine it opens it for.
class IWineScreen {
public:
    virtual ~IWineScreen() = default;

    virtual void Setup(std::shared_ptr<IWineObject> wine) = 0;
};

} // namespace API::Interfaces
