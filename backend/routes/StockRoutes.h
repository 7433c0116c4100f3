#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// The stock service: GET /stock/{ean} with the "X-AUTH-TOKEN" header.
class StockRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
};

} // namespace Backend
