#pragma once
#include "app/ar/Catalogue/MarkerCorrespondance.h"
#include "engine/core/Component.h"

#include <memory>

// On the coded-marker target: a decoded marker found while the catalogue flow identifies the catalogue
// selects the catalogue its number stands for, remembers it and starts loading it.
class SelectMarkerHandler : public Engine::Component {
public:
    std::shared_ptr<const MarkerCorrespondance> currentMarkerCorrespondance;

    void OnLoadDataSet();

protected:
    void OnStart() override;
};
