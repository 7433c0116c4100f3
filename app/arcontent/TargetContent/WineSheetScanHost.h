#pragma once
#include "app/arcontent/TargetContent/ScanContentHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Text;
}

namespace ArContent {

// The scanner's side of page content in the AR scene: the loader's progress text, error toasts, the
// viewfinder overlay, and taps that open the tapped wine's sheet. A tapped content object is named "SM_" +
// its wine's EAN + "_" + anything.
class WineSheetScanHost : public ScanContentHost {
public:
    Engine::Text* progressText = nullptr;
    Engine::SceneObject* viewfinder = nullptr;

    void UpdateProgress(int percent) override;
    void OnError(const std::string& text) override;
    void EnableBackground(bool enabled) override;
    bool OnItemClick(Engine::SceneObject& tapped) override;
    bool OnItemClickEan(const std::string& ean) override;

    // "SM_3401234567890_bouteille" gives "3401234567890"; nothing when the first piece is not all digits.
    static std::optional<std::string> EanOfContent(std::string_view objectName);
};

} // namespace ArContent
