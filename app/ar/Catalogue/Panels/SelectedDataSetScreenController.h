#pragma once
#include "app/ar/Catalogue/Panels/ScanCatalogueScreenController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

// The panel that reports the load of the chosen catalogue's dataset: loading (with its spinner), then
// success or failure, each with its own title, paragraph, picture and button.
class SelectedDataSetScreenController : public ScanCatalogueScreenController {
public:
    enum class DataSetScreenState : std::int32_t { Loading = 0, Success = 1, Fail = 2 };

    // What the panel shows for one outcome (scene data).
    struct Outcome {
        Engine::WeakRef<Engine::SceneObject> button;
        std::string title;
        std::string paragraphe;
        std::shared_ptr<Engine::Sprite> image;
    };

    Engine::WeakRef<Engine::SceneObject> loaderObject;
    Outcome loading, success, fail;
    DataSetScreenState currentDataSetScreenState = DataSetScreenState::Loading;
    Engine::WeakRef<Engine::Text> Title;
    Engine::WeakRef<Engine::Text> Paragraphe;
    Engine::WeakRef<Engine::Image> image;

    void OnEnter() override;
    void OnExecute() override;
    void OnDataSetResponse(bool response);

protected:
    void OnStart() override;

private:
    void Show(const Outcome& outcome);
};
