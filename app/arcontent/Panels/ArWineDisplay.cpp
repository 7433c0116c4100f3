/*
 * Turns one panel record into a visible 3-D wine panel. FromJson reads the record from text; Setup
 * then copies it, places the panel, picks materials by name through the panel references, shows
 * either the mark or the price, and connects the tap to the scan host. With a positive delay,
 * Setup hides the first child and WaitAndDisplay shows it again later. The stored copy of the
 * record also lets ResetPosition put the panel back where Setup placed it.
 */
#include "app/arcontent/Panels/ArWineDisplay.h"

#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/Panels/WineClickHandler.h"
#include "app/arcontent/TargetContent/ScanContentHost.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/RecordReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/strings/Culture.h"

namespace {

// Converts hundredths to scene units: x = 150 becomes 1.5. The cast comes before the division, as
// integer division would drop the fraction and give 1.
Engine::Vector3 WorldPosition(const ArWineDisplay::ArDisplayData::Position& p) {
    return {static_cast<float>(p.x) / 100.0f, static_cast<float>(p.y) / 100.0f,
            static_cast<float>(p.z) / 100.0f};
}

} // namespace

std::optional<ArWineDisplay::ArDisplayData> ArWineDisplay::ArDisplayData::FromJson(std::string_view text) {
    const auto json = Engine::Json::JsonDocument::Parse(text);
    if (!json.Ok() || !json.Root().IsObject()) return std::nullopt;
    ArDisplayData data;
    Engine::Json::RecordReader record(json.Root());
    record.Read("ean", data.ean)
        .Read("prefabType", data.prefabType)
        .Read("background", data.background)
        .Read("wineMark", data.wineMark)
        .Read("winePrice", data.winePrice)
        .Read("accord", data.accord)
        .Read("region", data.region)
        .Read("garde", data.garde);
    // The coordinates sit in a nested object, so they need a reader of their own.
    Engine::Json::RecordReader(json.Root()["position"])
        .Read("x", data.position.x)
        .Read("y", data.position.y)
        .Read("z", data.position.z);
    return data;
}

void ArWineDisplay::Setup(const DisplayReferences* _displayReferences, const ArDisplayData& data,
                          float timeToDisplay) {
    datas = data;
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    transform.SetPosition(WorldPosition(datas.position));
    displayReferences = _displayReferences;
    // Leaving here matters: the rest would dress the panel and attach tap handlers to an object
    // already given up for destruction.
    if (datas.winePrice.empty()) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    if (backgroundMeshRenderer)
        backgroundMeshRenderer->SetMaterial(
            displayReferences ? displayReferences->GetBackgroundMaterial(datas.background) : nullptr);
    // Without references the map keeps the material it already has, whereas the background above
    // is given none.
    if (mapMeshRenderer && displayReferences)
        mapMeshRenderer->SetMaterial(displayReferences->GetMaterialForRegion(datas.region));
    if (accordMeshRenderer && displayReferences) {
        auto accord = displayReferences->GetMaterialForAccord(datas.accord);
        // An unknown pairing draws nothing: its object goes too, with whatever the look hangs on it.
        accordMeshRenderer->GetSceneObject().SetActive(accord != nullptr);
        accordMeshRenderer->SetMaterial(std::move(accord));
    }
    if (gardeText) gardeText->SetText(datas.garde);
    // Mark and price exclude each other. A mark of 15.5 hides the price; a mark of 1 or less, such
    // as the default 0 of an absent key, shows the price instead. A template without a mark text
    // also falls back to the price.
    if (datas.wineMark > 1 && markText) {
        markText->SetText(Engine::Strings::Culture::Current().FormatShortest(datas.wineMark));
        if (markContainer) markContainer->SetActive(true);
        if (priceText) priceText->GetSceneObject().SetActive(false);
    } else if (priceText) {
        if (markContainer) markContainer->SetActive(false);
        priceText->SetText(datas.winePrice);
        priceText->GetSceneObject().SetActive(true);
    }
    // The tap closure owns a copy of the code, so it does not depend on this panel's record. The
    // host is looked up at tap time, and a tap without one is only logged.
    const std::string ean = datas.ean;
    auto onTap = [ean] {
        Engine::Log::Info("clicked on " + ean);
        if (auto* host = ArContent::ScanContentHost::Instance()) host->OnItemClickEan(ean);
    };
    for (auto* collider : GetSceneObject().GetComponentsInChildren<Engine::BoxCollider>(true)) {
        auto* handler = collider->GetComponent<WineClickHandler>();
        // An existing handler is reused, so a second Setup replaces its callback and one tap does
        // not report twice.
        if (!handler) handler = &collider->GetSceneObject().AddComponent<WineClickHandler>();
        handler->OnClickWineEan = onTap;
    }
    if (timeToDisplay > 0 && GetSceneObject().GetChildCount() > 0) {
        // Only the child is hidden; the panel's own object is left as it is and runs the waiting
        // routine.
        GetSceneObject().GetChild(0).SetActive(false);
        StartRoutine(WaitAndDisplay(timeToDisplay));
    }
}

void ArWineDisplay::ResetPosition() { GetTransform().SetPosition(WorldPosition(datas.position)); }

Engine::Routine ArWineDisplay::WaitAndDisplay(float timeToWait) {
    co_await Engine::Seconds{timeToWait};
    // The child count is checked again, since the children may have changed during the wait.
    if (GetSceneObject().GetChildCount() > 0) GetSceneObject().GetChild(0).SetActive(true);
}
