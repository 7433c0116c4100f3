#pragma once
#include <httplib.h>

#include "backend/server/BackendContext.h"

namespace Backend {

// The label recognition service under /api/recognition (so behind the app's key): a query is a picture of
// the camera's frame; the answer names the label seen in it, with its metadata text, or nothing.
class RecognitionRoutes {
public:
    static void Register(httplib::Server& server, BackendContext& context);
};

} // namespace Backend
