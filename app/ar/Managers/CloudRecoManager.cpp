/*
 * Switches the platform's cloud recognition and passes its results on as events. A new result is
 * reduced to metadata or an EAN and raised through onTrackingFound; session pauses switch
 * recognition off and resumes switch it on.
 */
#include "app/ar/Managers/CloudRecoManager.h"

#include "app/ar/Helpers/RecognitionSwitch.h"
#include "app/ar/Session/ArPlatform.h"
#include "engine/core/Log.h"

void CloudRecoManager::Initialize() {
    Helpers::RecognitionSwitch::OnArPaused.Set(*this, [this](bool paused) { OnArPaused(paused); });
}

void CloudRecoManager::SelectCloudReco(bool selected) {
    // The choice is recorded even when the tracker is inactive or cloud recognition is absent, and
    // nothing is switched.
    cloudRecoSelected = selected;
    auto& platform = Ar::Session::ArPlatform::Current();
    if (!platform.objectTracker || !platform.objectTracker->IsActive()) return;
    if (!platform.cloudRecognition) return;
    platform.cloudRecognition->SetEnabled(selected);
    platform.cloudRecognition->ClearTrackedTargets();
}

void CloudRecoManager::EnableCloudReco(bool enable) {
    if (auto& cloud = Ar::Session::ArPlatform::Current().cloudRecognition) cloud->SetEnabled(enable);
}

void CloudRecoManager::OnArPaused(bool paused) { EnableCloudReco(!paused); }

void CloudRecoManager::OnNewSearchResult(const std::string& targetName, const std::string& metadata) {
    Engine::Log::Info("<color=blue>OnNewSearchResult(): </color>" + targetName);
    _metadata = metadata;
    // Switched off before the listeners run, so one that turns recognition on again has the last
    // word.
    EnableCloudReco(false);
    // Without metadata, "123_front" is reported as EAN "123".
    if (_metadata.empty())
        OnTrackingFound(targetName.substr(0, targetName.find('_')), true);
    else
        OnTrackingFound(_metadata, false);
}

void CloudRecoManager::OnTrackingFound(const std::string& metadata, bool isEan) {
    if (onTrackingFound.HasListeners()) onTrackingFound.Invoke(metadata, isEan);
}

void CloudRecoManager::OnTrackingLost() {
    if (onTrackingLost.HasListeners()) onTrackingLost.Invoke();
}
