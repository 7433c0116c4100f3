#pragma once
#include "engine/core/Component.h"

// On the cover targets of the catalogue-selection dataset, each named after the catalogue it selects:
// finding a cover remembers that catalogue and starts loading it.
class SelectCatalogueHandler : public Engine::Component {
public:
    void OnLoadDataSet();

protected:
    void OnCreate() override;
};
