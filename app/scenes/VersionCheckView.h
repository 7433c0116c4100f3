#pragma once
#include "engine/core/Template.h"

namespace AppScenes {

// The version screen: a full-window page above the gates with the record's title and message, an update
// button and an ignore button.
class VersionCheckView {
public:
    static Engine::Template ScreenTemplate();
};

} // namespace AppScenes
