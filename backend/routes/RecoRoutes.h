#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// The recommendation service under /reco: login, then the JSON-LD collection of scored wines.
class RecoRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
};

} // namespace Backend
