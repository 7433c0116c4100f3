/*
 * Turns cloud results, barcodes and taps on catalogue items into wine look-ups and shows the
 * outcome. A cloud result carrying an EAN is searched and ends in the label panel, one carrying
 * metadata lists similar labels, and a barcode goes through up to three searches, each tried only
 * when the one before found nothing. _isTrack marks a label being handled: further cloud results
 * are dropped until it is cleared. _suspended and _lostWhileListed postpone the return of
 * recognition while a wine sheet or the similar list is up. Answers arrive through callbacks, so
 * OnWineReceived checks the state again.
 */
#include "app/ar/Managers/ArManager.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/ApiHelpers.h"
#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/ar/Helpers/RecognitionSwitch.h"
#include "app/ar/Managers/CloudRecoManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/ar/Scanning/BarCodeScanner.h"
#include "app/ar/Session/ArPlatform.h"
#include "app/core/Managers/MainManager.h"
#include "app/gui/Screen/ArScene/SimilarTargetsScreen.h"
#include "app/gui/Screen/Base/Screen.h"
#include "app/lists/History/HistoryManager.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/strings/UrlEscape.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace Managers {

void ArManager::OnStart() {
    if (scanner) scanner->Display(true);
    StartRoutine(InitializeArRoutine());
    if (auto* cloud = CloudRecoManager::Instance()) {
        cloud->onTrackingFound.Set(
            *this, [this](const std::string& m, bool isEan) { OnCloudTrackingFound(m, isEan); });
        cloud->onTrackingLost.Set(*this, [this] { OnCloudTrackingLost(); });
    }
    if (auto* barcode = BarCodeScanner::Instance())
        barcode->onBarCodeFound.Set(*this, [this](const std::string& ean) { OnBarCodeFound(ean); });
    if (auto* catalogue = ScanCatalogueManager::Instance()) {
        catalogue->onItemClick.Set(*this, [this](Engine::SceneObject& tapped) { OnItemClick(tapped); });
        catalogue->onItemClickEan.Set(*this, [this](const std::string& ean) { OnItemClickEan(ean); });
    }
    HideWineArPanel();
}

void ArManager::OnDisable() {
    if (auto& shutDown = Ar::Session::ArPlatform::Current().shutDown) shutDown();
}

Engine::Routine ArManager::InitializeArRoutine() {
    co_await Engine::Until{[] { return Ar::Session::ArPlatform::Current().IsInitialized(); }};
    // Initialize subscribes the cloud manager to the session's pauses, so it is held back until
    // the platform reports itself initialised.
    if (auto* cloud = CloudRecoManager::Instance()) cloud->Initialize();
}

// Switching off leaves _lostWhileListed alone, because the && skips the exchange. Switching on
// consumes it, so a postponed loss is completed once only.
void ArManager::EnableCloudReco(bool enable) {
    // The similar labels closed after their target was lost: scanning starts afresh.
    if (enable && std::exchange(_lostWhileListed, false)) _isTrack = false;
    if (auto* cloud = CloudRecoManager::Instance()) cloud->EnableCloudReco(enable);
    if (scanner) scanner->Display(enable);
}

void ArManager::EnableTracking(bool enable) {
    // Set before anything is switched: OnCloudTrackingLost reads it and leaves recognition off
    // while it holds.
    _suspended = !enable;
    auto* modes = ScanTypeManager::Instance();
    if (modes) {
        // Only the current mode is switched, so resuming does not wake the recognition of the
        // other modes.
        switch (modes->CurrentScanType) {
        case ScanType::BarCode:
            modes->EnableBarCode(enable);
            break;
        case ScanType::Device:
            Helpers::RecognitionSwitch::PauseAr(!enable);
            break;
        case ScanType::Cloud:
            if (auto* cloud = CloudRecoManager::Instance()) cloud->EnableCloudReco(enable);
            break;
        default:
            Engine::Log::Error("EnableTracking: scanType " +
                               std::to_string(static_cast<int>(modes->CurrentScanType)) + " is out of range");
            return;
        }
    }
    if (scanner) scanner->Display(enable);
    if (!enable) HideWineArPanel();
    if (auto* main = MainManager::Instance()) main->OnArSceneCovered(!enable);
}

void ArManager::HideWineArPanel() {
    if (wineArPanel) wineArPanel->SetActive(false);
}

// A null wine changes nothing. Otherwise the panel is made active before it is filled, and the
// wine is recorded in the history.
void ArManager::DisplayWineArPanel(std::shared_ptr<API::Interfaces::IWineObject> wine) {
    if (!wine) return;
    if (auto* analytics = AnalyticsManager::Instance()) analytics->OnWineLabelReco(wine->GetEan());
    if (wineArPanel) wineArPanel->SetActive(true);
    if (setupWineArPanel) setupWineArPanel(wine);
    AddWineToHistory(wine->GetEan());
    // Picked from the similar labels after their target went: the panel stays, and the next label found
    // replaces it.
    if (_lostWhileListed) EnableCloudReco(true);
}

void ArManager::AddWineToHistory(const std::string& ean) {
    if (auto* history = History::HistoryManager::Instance())
        history->AddWineToHistory(ean);
    else
        Engine::Log::Warning("AR session: no history manager to record " + ean);
}

void ArManager::Search(const std::string& url, std::function<void(std::shared_ptr<const WineList>)> then) {
    auto* wines = WineManager::Instance();
    // Without a wine manager `then` is never called, so callers must not count on an answer.
    if (!wines) {
        Engine::Log::Error("AR session: no wine manager to look " + url + " up");
        return;
    }
    // The AR scene may be gone when the answer comes.
    wines->Search(url, Engine::Guarded(*this, std::move(then)), false);
}

void ArManager::OnCloudTrackingFound(const std::string& metadata, bool isEan) {
    if (_isTrack) return;
    _isTrack = true;
    _lostWhileListed = false;
    EnableCloudReco(false);
    HideWineArPanel();
    Engine::Log::Info("CLOUD TRACKING FOUND");
    if (isEan) {
        // Kept so that OnWineReceived can tell this label's answer from a late one for an earlier
        // label.
        _currentEan = metadata;
        // Escaped because this text comes from a target's name and, unlike a barcode, has not been
        // checked to be digits.
        Search(API::ApiHelpers::SearchWineByEanUrl(Engine::Strings::UrlEscape::QueryValue(metadata)),
               [this](std::shared_ptr<const WineList> wines) { OnWineReceived(std::move(wines)); });
        return;
    }
    std::vector<std::string> eans;
    const Engine::Json::JsonDocument document = Engine::Json::JsonDocument::Parse(metadata);
    if (!document.Ok()) Engine::Log::Warning("Cloud target metadata is not JSON: " + document.Error());
    // Empty entries are skipped and a repeat keeps its first place: "111", "", "222", "111" gives
    // 111, 222.
    for (Engine::Json::JsonValue item : document["similarTarget"].Items())
        if (std::string ean = item.GetString();
            !ean.empty() && std::find(eans.begin(), eans.end(), ean) == eans.end())
            eans.push_back(std::move(ean));
    // With nothing to list, recognition goes back on, but _isTrack stays set: results are ignored
    // until OnCloudTrackingLost clears it.
    if (eans.empty()) {
        EnableCloudReco(true);
        return;
    }
    if (!similarTargetsScreen || similarTargetsScreen->IsDisplay()) return;
    similarTargetsScreen->Display(true);
    similarTargetsScreen->Setup(std::make_shared<const std::vector<std::string>>(std::move(eans)));
}

void ArManager::OnWineReceived(std::shared_ptr<const WineList> wines) {
    // The label may have been lost while the search ran, in which case its answer must not bring
    // the panel back. Null is a failed request.
    if (!_isTrack || !wines) return;
    if (wines->empty()) {
        Engine::Log::Error("wine not found");
        return;
    }
    // Only the first wine is looked at, and it must carry the EAN last searched for.
    if (wines->front()->GetEan() == _currentEan) DisplayWineArPanel(wines->front());
}

void ArManager::OnCloudTrackingLost() {
    Engine::Log::Info("CLOUD TRACKING LOST");
    // With the similar list open the loss is only noted, and _isTrack stays set until
    // EnableCloudReco(true) completes it. If no label was being handled, there is nothing to
    // complete and the flag stays false.
    if (similarTargetsScreen && similarTargetsScreen->IsDisplay()) {
        _lostWhileListed = _isTrack;
        return;
    }
    HideWineArPanel();
    _isTrack = false;
    // Under a wine sheet, recognition comes back when the sheet goes, not now.
    if (!_suspended) EnableCloudReco(true);
}

// Checks length and digits, not the check digit. The unsigned char parameter matters: std::isdigit
// is undefined for negative values, which a plain char can hold.
bool ArManager::IsEan13(const std::string& text) {
    return text.size() == 13 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

void ArManager::OnBarCodeFound(const std::string& eanFound) {
    Engine::Log::Info("ON BARCODE FOUND");
    if (!Helpers::RecognitionSwitch::IsArActive()) return;
    // The reader only reads EAN-13; anything else cannot name a wine (and must not reach a URL).
    if (!IsEan13(eanFound)) {
        Engine::Log::Warning("Ignored barcode \"" + eanFound + "\": an EAN-13 has 13 digits");
        return;
    }
    // First of the three searches. The EAN is captured by value because the follow-up needs it
    // when the answer comes, after eanFound's reference may have ended.
    Search(API::ApiHelpers::SearchWineByEanUrl(eanFound),
           [this, eanFound](std::shared_ptr<const WineList> r) {
               OnCollectionResponse(std::move(r), eanFound);
           });
}

// The result says whether to stop searching, not whether a sheet opened: null or two wines give
// true and open nothing.
bool ArManager::OpenSingleResult(const std::shared_ptr<const WineList>& results) {
    // A failed request (null) ends the chain: the connectivity check has it.
    if (!results) return true;
    if (results->empty()) return false;
    if (results->size() > 1) return true;
    const auto& wine = results->front();
    if (auto* wines = WineManager::Instance()) wines->DisplayWineScreen(wine, -1);
    AddWineToHistory(wine->GetEan());
    return true;
}

void ArManager::OnCollectionResponse(std::shared_ptr<const WineList> results, const std::string& ean) {
    if (!OpenSingleResult(results)) SearchOnCarton(ean);
}

// Second search, reached only when the first answered with an empty list.
void ArManager::SearchOnCarton(const std::string& ean) {
    Search(API::ApiHelpers::SearchWineByMultipleEanUrl(ean),
           [this, ean](std::shared_ptr<const WineList> r) { OnCartonCollectionResponse(std::move(r), ean); });
}

void ArManager::OnCartonCollectionResponse(std::shared_ptr<const WineList> results, const std::string& ean) {
    if (!OpenSingleResult(results)) SearchOnMultiple(ean);
}

// Third and last search, so its callback no longer carries the EAN.
void ArManager::SearchOnMultiple(const std::string& ean) {
    Search(API::ApiHelpers::SearchWineByCartonEanUrl(ean),
           [this](std::shared_ptr<const WineList> r) { OnMultipleCollectionResponse(std::move(r)); });
}

void ArManager::OnMultipleCollectionResponse(std::shared_ptr<const WineList> results) {
    // The result is dropped because no search is left to try.
    OpenSingleResult(results);
}

void ArManager::OnItemClick(const Engine::SceneObject& wineObject) {
    std::string name = wineObject.GetName();
    // Removes each "SM_", then keeps what stands before the first "_": "SM_123_Bottle" becomes
    // "123_Bottle", then "123". A name left without "_" is used whole, since find then returns
    // npos.
    for (std::size_t at; (at = name.find("SM_")) != std::string::npos;) name.erase(at, 3);
    OnItemClickEan(name.substr(0, name.find('_')));
}

void ArManager::OnItemClickEan(const std::string& ean) {
    // Reached with an empty text when the object's name holds nothing before its first "_", as
    // with "SM_".
    if (ean.empty()) return;
    if (auto* wines = WineManager::Instance()) wines->SearchAndDisplayWineScreen(ean);
    Engine::Log::Info("<color=green> Invoke Event = " + ean + "</color>");
}

} // namespace Managers
