#pragma once

namespace Engine {
class Scene;
}

namespace AppScenes {

// The catalogue flow of the AR scene (the Catalogue scan mode): its managers, the coded-marker target, the
// panels of each step and the loading overlay. Builds over the scanner overlay, whose mode switch it
// hooks into.
class CatalogueScanView {
public:
    // The dataset of the fair's covers, each cover named after the catalogue it selects.
    static constexpr const char* CoversDataSet = "couvertures";

    static void Build(Engine::Scene& scene);
};

} // namespace AppScenes
