#pragma once
#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class MeshRenderer;
class WorldText;
} // namespace Engine

class DisplayReferences;

// A 3-D panel over a tracked catalogue page for one wine of that page: its price or mark, keeping time,
// region map, food pairing and background, chosen by name through the panel references. A tap on it opens
// the wine's sheet. The template's first child holds what is seen, hidden while the panel waits its turn.
class ArWineDisplay : public Engine::Component {
public:
    // One panel record of a page's scene description.
    struct ArDisplayData {
        std::string ean;
        struct Position {
            int x = 0, y = 0, z = 0; // hundredths of a scene unit
        } position;
        int prefabType = 0;
        std::string background;
        float wineMark = 0;
        std::string winePrice;
        std::string accord;
        std::string region;
        std::string garde;

        // Absent keys keep their defaults; nothing when the text is no JSON object.
        static std::optional<ArDisplayData> FromJson(std::string_view text);
    };

    // Set on the template.
    Engine::MeshRenderer* backgroundMeshRenderer = nullptr;
    Engine::MeshRenderer* mapMeshRenderer = nullptr;
    Engine::MeshRenderer* accordMeshRenderer = nullptr;
    Engine::WorldText* gardeText = nullptr;
    Engine::SceneObject* markContainer = nullptr;
    Engine::WorldText* markText = nullptr;
    Engine::WorldText* priceText = nullptr;
    // Set by Setup.
    const DisplayReferences* displayReferences = nullptr;
    ArDisplayData datas;

    // Lays the panel out from its record, shown after `timeToDisplay` seconds. A record without a price text
    // gets no panel: the panel is destroyed.
    void Setup(const DisplayReferences* _displayReferences, const ArDisplayData& data, float timeToDisplay);
    void ResetPosition();
    Engine::Routine WaitAndDisplay(float timeToWait);
};
