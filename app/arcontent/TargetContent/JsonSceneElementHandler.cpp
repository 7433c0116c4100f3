/*
 * Fills a page target with wine panels built from the scene description of the dataset named in
 * the preferences. The steps hooked up in OnCreate run on the target's found and lost events. The
 * first find builds the panels as children of the target, and those children are what later finds
 * check before building again. Panels get their start delay in Setup, while ResetTransform puts
 * the target and the panels below it back in place.
 */
#include "app/arcontent/TargetContent/JsonSceneElementHandler.h"

#include "app/arcontent/Panels/ArWineDisplay.h"
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/SceneData/SceneDatas.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/strings/Ascii.h"

namespace ArContent {

void JsonSceneElementHandler::OnCreate() {
    // Setup is registered before the reset, so panels built by this very find have their positions
    // reset as well.
    Register({[this] { SetupImageTargetContent(); }, [this] { DisableTracking(); },
              [this] { SendAnalytics(); }, [this] { ResetTransform(); }},
             {[this] { EnableTracking(); }, [this] { ResetTransform(); }});
}

void JsonSceneElementHandler::ResetTransform() {
    Engine::Log::Info("Reset Transform Value");
    ResetToOrigin(GetSceneObject());
    for (auto* panel : GetSceneObject().GetComponentsInChildren<ArWineDisplay>(true)) panel->ResetPosition();
}

void JsonSceneElementHandler::SetupImageTargetContent() {
    // Any child counts as finished content. A find that built nothing leaves no child, so the next
    // one tries again.
    if (GetSceneObject().GetChildCount() > 0) return;
    const std::string dataset =
        Engine::Preferences::Current().GetString(Static::AppData::DatasetPreviouslySelectedKey);
    if (dataset.empty()) return;
    const auto datas = SceneData::SceneDatas::Load(SceneData::SceneDatas::LocalPath(dataset));
    if (!datas) return;
    const std::string target = Engine::Strings::Ascii::ToLower(GetSceneObject().GetName());
    for (const auto& element : datas->sceneElements) {
        // The search goes on after a match, so several elements may name the same page. The delay
        // restarts at 0 for each of them.
        if (Engine::Strings::Ascii::ToLower(element.imageTargetName) != target) continue;
        float timeToDisplay = 0;
        for (const std::string& content : element.content) {
            const auto record = ArWineDisplay::ArDisplayData::FromJson(content);
            if (!record) {
                Engine::Log::Error("Panel record of " + element.imageTargetName +
                                   " is no JSON object: " + content);
                // A skipped record does not advance the delay: of three records with a bad second
                // one, the others appear at 0 and 0.1 s.
                continue;
            }
            const Engine::Template* panelTemplate =
                displayReferences ? displayReferences->GetTemplateType(record->prefabType) : nullptr;
            if (!panelTemplate) {
                Engine::Log::Error("No panel template " + std::to_string(record->prefabType) +
                                   " for the wine " + record->ean);
                continue;
            }
            Engine::SceneObject* instance = Engine::Instantiate(*panelTemplate, &GetSceneObject());
            auto* panel = instance ? instance->GetComponent<ArWineDisplay>() : nullptr;
            if (!panel) {
                Engine::Log::Error("Panel template " + std::to_string(record->prefabType) + " has no panel");
                // The instance already hangs below the target. Left there, it would pass for
                // content and keep later finds from building.
                if (instance) Engine::Destroy(*instance);
                continue;
            }
            panel->Setup(displayReferences.get(), *record, timeToDisplay);
            timeToDisplay += 0.1f;
        }
    }
}

} // namespace ArContent
