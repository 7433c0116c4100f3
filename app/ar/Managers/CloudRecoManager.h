#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Event.h"

#include <string>

// Cloud recognition of wine labels: selected as a scan mode, switched off while a result is tracked.
class CloudRecoManager : public Helpers::Singletons::SceneSingleton<CloudRecoManager> {
public:
    // (metadata, isEan): the target's metadata text, or its EAN when it has none.
    Engine::Event<const std::string&, bool> onTrackingFound;
    Engine::Event<> onTrackingLost;
    bool cloudRecoSelected = false;

    // Once the AR platform runs: follows the session's pauses.
    void Initialize();
    void SelectCloudReco(bool selected);
    void EnableCloudReco(bool enable);

    void OnStateChanged(bool scanning) { _isScanning = scanning; }
    void OnArPaused(bool paused);
    bool IsScanning() const { return _isScanning; }

    // A recognised target: the part of its name before the first "_" is its EAN when it has no metadata.
    void OnNewSearchResult(const std::string& targetName, const std::string& metadata);
    void OnTrackingFound(const std::string& metadata, bool isEan);
    void OnTrackingLost();

private:
    bool _isScanning = false;
    std::string _metadata;
};
