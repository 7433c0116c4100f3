/*
 * Holds the steps that page content handlers hang on their target's events, and the route of a tap
 * from a collider to the scanner. Register attaches the steps, and ReApplyShader prepares content
 * by rebinding its shaders and giving its colliders a tap callback that ends in OnClickWine. The
 * scanner host and the analytics manager are looked up at each use, and a step that finds none
 * does nothing.
 */
#include "app/arcontent/TargetContent/TargetContentHandler.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/arcontent/Panels/WineClickHandler.h"
#include "app/arcontent/TargetContent/ReApplyShaders.h"
#include "app/arcontent/TargetContent/ScanContentHost.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/BoxCollider.h"

#include <exception>

namespace ArContent {

void TargetContentHandler::Register(std::vector<std::function<void()>> onFound,
                                    std::vector<std::function<void()>> onLost) {
    auto* events = GetComponent<TargetEvents>();
    if (!events) return;
    // Each event on its own: a failure with one still registers the other.
    const auto add = [this](std::optional<Engine::Event<>>& event, std::vector<std::function<void()>> steps) {
        try {
            // An event that exists already is kept, along with the steps other listeners added to
            // it.
            if (!event) event.emplace();
            for (auto& step : steps) event->Add(*this, std::move(step));
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Target event registration failed: ") + e.what());
        }
    };
    add(events->onTargetFound, std::move(onFound));
    add(events->onTargetLost, std::move(onLost));
}

void TargetContentHandler::EnableTracking() {
    // Shows the viewfinder, so this belongs to the lost event: the user is searching for a page
    // again.
    if (auto* host = ScanContentHost::Instance()) host->EnableBackground(true);
}

void TargetContentHandler::DisableTracking() {
    if (auto* host = ScanContentHost::Instance()) host->EnableBackground(false);
}

void TargetContentHandler::SendAnalytics() {
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->OnPageScanned(GetSceneObject().GetName());
}

void TargetContentHandler::ReApplyShader(Engine::SceneObject& target) {
    ReApplyShaders::Rebind(target);
    for (auto* collider : target.GetComponentsInChildren<Engine::BoxCollider>(true)) {
        auto* handler = collider->GetComponent<WineClickHandler>();
        // An existing handler is reused and its callback replaced, so preparing the same content
        // twice does not make one tap count double.
        if (!handler) handler = &collider->GetSceneObject().AddComponent<WineClickHandler>();
        // The weak reference covers a collider that outlives this component: its taps then do
        // nothing.
        handler->OnClickWine = [self = Engine::WeakRef<TargetContentHandler>(this)](Engine::SceneObject& go) {
            if (self) self->OnClickWine(go);
        };
    }
}

void TargetContentHandler::OnClickWine(Engine::SceneObject& go) {
    Engine::Log::Info("clicked on " + go.GetName());
    if (auto* host = ScanContentHost::Instance()) host->OnItemClick(go);
}

void TargetContentHandler::ResetToOrigin(Engine::SceneObject& object) {
    Engine::Transform& transform = object.GetTransform();
    // Position and rotation are set in world space but the scale is local, so a scaled parent
    // still affects the target's size.
    transform.SetPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    transform.SetRotation(Engine::Quaternion::Identity());
}

} // namespace ArContent
