#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// The document store under /store/ (docs/backend-protocol.md).
class StoreRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
    // Seeded documents name the server's address and the stock token by placeholders, filled in on every
    // read, so a data folder keeps working whatever port the server listens on.
    static std::string Resolve(std::string fields, const BackendContext& context);
};

} // namespace Backend
