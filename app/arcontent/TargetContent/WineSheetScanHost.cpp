/*
 * Connects page content to the scanner's interface: progress text, error toasts, viewfinder and
 * wine sheet. A tap goes from OnItemClick through EanOfContent, which reads the code from the
 * object's name, to OnItemClickEan, which hands it to the wine manager. Interface parts that are
 * not set are skipped.
 */
#include "app/arcontent/TargetContent/WineSheetScanHost.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace ArContent {

namespace {
constexpr float ErrorSeconds = 1.5f;
}

void WineSheetScanHost::UpdateProgress(int percent) {
    if (progressText) progressText->SetText(percent == 100 ? "" : std::to_string(percent) + "%");
}

void WineSheetScanHost::OnError(const std::string& text) {
    if (auto* toasts = ToastSystem::ToastManager::Instance())
        toasts->DisplayToast(
            ToastSystem::Models::Toast::Create(text, ErrorSeconds, ToastSystem::Models::ToastType::Error));
}

void WineSheetScanHost::EnableBackground(bool enabled) {
    if (viewfinder) viewfinder->SetActive(enabled);
}

std::optional<std::string> WineSheetScanHost::EanOfContent(std::string_view objectName) {
    std::string name(objectName);
    // Every "SM_" goes, not just a leading one. The search resumes at the place of the cut, since
    // the rest has moved up to it.
    for (auto at = name.find("SM_"); at != std::string::npos; at = name.find("SM_", at)) name.erase(at, 3);
    // Without an underscore find gives npos and the whole name is taken. An empty piece needs its
    // own test below, as all_of is true for an empty range.
    const std::string ean = name.substr(0, name.find('_'));
    // Only a code is looked up: "Ecran" or "Indice" are content that opens no wine.
    if (ean.empty() || !std::all_of(ean.begin(), ean.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return ean;
}

bool WineSheetScanHost::OnItemClick(Engine::SceneObject& tapped) {
    const auto ean = EanOfContent(tapped.GetName());
    if (!ean) return false;
    return OnItemClickEan(*ean);
}

bool WineSheetScanHost::OnItemClickEan(const std::string& ean) {
    auto* wines = Managers::WineManager::Instance();
    if (!wines) return false;
    Engine::Log::Info("<color=green> Invoke Event = " + ean + "</color>");
    // The true returned after this means that the code was handed over, not that a wine was found.
    wines->SearchAndDisplayWineScreen(ean);
    return true;
}

} // namespace ArContent
