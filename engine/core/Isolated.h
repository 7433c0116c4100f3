#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// Logs an exception that app code let out of `where`, as an error.
void LogEscaped(std::string_view where, std::exception_ptr error);

// Runs one piece of app code (a lifecycle step, an event handler, a routine's condition, a tween's
// callback) so that what it throws is logged and stops there: the frame goes on. `where` names the
// code for the log and is built only when something was thrown. True when nothing was thrown.
template <class F, class Where> bool Isolated(F&& f, Where&& where) {
    try {
        f();
        return true;
    } catch (...) {
        LogEscaped(std::string(where()), std::current_exception());
        return false;
    }
}

} // namespace Engine
