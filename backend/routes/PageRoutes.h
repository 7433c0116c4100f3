#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// The web pages: the connectivity probe, the retailer's reservation site and cart page, and the wine
// pictures.
class PageRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
};

} // namespace Backend
