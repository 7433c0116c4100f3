#include "app/core/Static/StaticMethods.h"

#include "engine/core/Runtime.h"

namespace Static::StaticMethods {

Engine::Routine WaitAndExecuteMethod(double _Duration, std::function<void()> _Callback) {
    co_await Engine::Seconds{_Duration};
    if (_Callback) _Callback();
}

void QuitApplication() { Engine::Runtime::Current().RequestQuit(); }

} // namespace Static::StaticMethods
