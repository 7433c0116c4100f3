#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// The catalogue REST API under /api/: wine queries, favourites backups and analytics events.
// The API key is checked before any of these runs (BackendServer).
class CatalogueRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
};

} // namespace Backend
