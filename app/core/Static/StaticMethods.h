#pragma once
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace Static::StaticMethods {

// Waits `_Duration` seconds of scaled game time, then calls `_Callback` when it is set.
Engine::Routine WaitAndExecuteMethod(double _Duration, std::function<void()> _Callback);

// The text lower-cased, then title-cased by the current culture: "CÔTES-DU-RHÔNE" gives "Côtes-Du-Rhône".
std::string UppercaseFirst(std::string_view text);

void QuitApplication();

} // namespace Static::StaticMethods
