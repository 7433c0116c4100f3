/*
 * Holds one set of reload callbacks, created on first use and shared by all callers.
 */
#include "app/core/Managers/ReturnToHomeServices.h"

namespace Managers {

ReturnToHomeServices& ReturnToHomeServices::Current() {
    static ReturnToHomeServices services;
    return services;
}

} // namespace Managers
