#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace ArContent {

// What the content over tracked pages needs of the scanner: its loader and progress text while content is
// fetched, its error toast, its viewfinder overlay, and its two tap hooks, which open the tapped wine.
// The scanner's manager implements it; the content looks it up and does nothing when there is none.
class ScanContentHost : public Helpers::Singletons::SceneSingleton<ScanContentHost> {
public:
    // True while page content is being fetched; the loader shows while it is.
    bool loading = false;

    // Shows the number followed by "%", and clears the text at exactly 100.
    virtual void UpdateProgress(int percent) = 0;
    // The error toast.
    virtual void OnError(const std::string& text) = 0;
    // Shows or hides the viewfinder overlay (message, scan line, corners).
    virtual void EnableBackground(bool enabled) = 0;
    // The tap hooks; false when the hook is not set.
    virtual bool OnItemClick(Engine::SceneObject& tapped) = 0;
    virtual bool OnItemClickEan(const std::string& ean) = 0;
};

} // namespace ArContent
