#pragma once
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace Static::StaticMethods {

// Waits `_Duration` seconds of scaled game time, then calls `_Callback` when it is set.
Engine::Routine WaitAndExecuteMethod(double _Duration, std::function<void()> _Callback);

void QuitApplication();

} // namespace Static::StaticMethods
