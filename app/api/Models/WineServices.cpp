/*
 * Keeps one table for the whole process, built on first use.
 */
#include "app/api/Models/WineServices.h"

namespace API::Models {

WineServices& WineServices::Current() {
    static WineServices services;
    return services;
}

} // namespace API::Models
