#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/api/Managers/WineManager.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace Gui::Screen::Base {
class Screen;
}
namespace Gui::Screen::ArScene {
class SimilarTargetsScreen;
}

namespace Managers {

// The AR session: starts the platform, turns cloud results and barcodes into catalogue look-ups, opens
// wine sheets or the label panel, and suspends recognition while a wine sheet covers the camera.
class ArManager : public Helpers::Singletons::SceneSingleton<ArManager> {
public:
    using WineList = WineManager::WineList;

    Engine::WeakRef<Gui::Screen::Base::Screen> scanner;
    // The label panel's object and what fills it from a wine.
    Engine::WeakRef<Engine::SceneObject> wineArPanel;
    std::function<void(std::shared_ptr<API::Interfaces::IWineObject>)> setupWineArPanel;
    Engine::WeakRef<Gui::Screen::ArScene::SimilarTargetsScreen> similarTargetsScreen;

    void EnableCloudReco(bool enable);
    void EnableTracking(bool enable);
    void DisplayWineArPanel(std::shared_ptr<API::Interfaces::IWineObject> wine);

    void OnCloudTrackingFound(const std::string& metadata, bool isEan);
    void OnCloudTrackingLost();
    void OnBarCodeFound(const std::string& eanFound);
    void OnItemClick(const Engine::SceneObject& wineObject);
    void OnItemClickEan(const std::string& ean);

    void OnWineReceived(std::shared_ptr<const WineList> wines);
    void OnCollectionResponse(std::shared_ptr<const WineList> results, const std::string& ean);
    void SearchOnCarton(const std::string& ean);
    void OnCartonCollectionResponse(std::shared_ptr<const WineList> results, const std::string& ean);
    void SearchOnMultiple(const std::string& ean);
    void OnMultipleCollectionResponse(std::shared_ptr<const WineList> results);

    bool IsTracking() const { return _isTrack; }
    // The 13 digits of an EAN-13.
    static bool IsEan13(const std::string& text);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Routine InitializeArRoutine();
    void HideWineArPanel();
    // A recognised wine enters the consultation history (the main scene's history manager).
    static void AddWineToHistory(const std::string& ean);
    void Search(const std::string& url, std::function<void(std::shared_ptr<const WineList>)> then);
    // One result opens its sheet and enters the history: true. None: false. Several: true (the chain ends).
    bool OpenSingleResult(const std::shared_ptr<const WineList>& results);

    bool _isTrack = false;
    std::string _currentEan;
    // A wine sheet covers the camera: recognition waits for it to go.
    bool _suspended = false;
    // The target was lost while the similar labels were listed: the loss is completed when the list goes.
    bool _lostWhileListed = false;
};

} // namespace Managers
