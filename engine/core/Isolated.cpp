/*
 * Turns a caught exception into one error line in the log.
 */
#include "engine/core/Isolated.h"

#include "engine/core/Log.h"

namespace Engine {

void LogEscaped(std::string_view where, std::exception_ptr error) {
    std::string message = std::string(where) + " threw: ";
    try {
        // Rethrowing gives access to the exception's type; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message += e.what();
    } catch (...) {
        message += "an unknown exception";
    }
    Log::Error(message);
}

} // namespace Engine
