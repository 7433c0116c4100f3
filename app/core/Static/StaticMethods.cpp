/*
 * Small app-wide helpers: a delayed callback, title-casing and quitting.
 */
#include "app/core/Static/StaticMethods.h"

#include "engine/core/Runtime.h"
#include "engine/strings/Culture.h"
#include "engine/strings/Unicode.h"

namespace Static::StaticMethods {

// Both parameters are taken by value, so the coroutine still owns them after the wait; an empty
// callback is skipped because calling it would throw.
Engine::Routine WaitAndExecuteMethod(double _Duration, std::function<void()> _Callback) {
    co_await Engine::Seconds{_Duration};
    if (_Callback) _Callback();
}

std::string UppercaseFirst(std::string_view text) {
    return Engine::Strings::Culture::Current().ToTitleCase(Engine::Strings::Unicode::ToLower(text));
}

void QuitApplication() { Engine::Runtime::Current().RequestQuit(); }

} // namespace Static::StaticMethods
