#pragma once
#include "app/screens/Home/InfoBarData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Gui::Components::TabBar {
class TabBarItem;
}

namespace Home {

// The headband at the top of the home page: the editor's message, icon and link; without one, a tap
// opens the scanner.
class InfoBar : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> label;
    Engine::WeakRef<Engine::Image> icon;
    Engine::WeakRef<Engine::Button> button;
    Gui::Components::TabBar::TabBarItem* scanTab = nullptr;

    void SetupButton(const std::optional<InfoBarData>& data);
    void SetupHeadband();
    void GetHeadbandContent(std::function<void(const InfoBarData&)> onSuccess);
    void DownloadHeadbandIcon(const InfoBarData& data, std::function<void()> onSuccess = {},
                              std::function<void()> onError = {});

protected:
    void OnStart() override;

private:
    Engine::Routine ReadHeadbands(std::function<void(const InfoBarData&)> onSuccess);
};

} // namespace Home
