#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// File storage under /files/ (docs/backend-protocol.md): metadata, download address, download, upload.
class FileRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
};

} // namespace Backend
