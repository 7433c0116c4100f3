/*
 * Looks the platform up in the current runtime on each call.
 */
#include "app/ar/Session/ArPlatform.h"

#include "engine/core/Runtime.h"

namespace Ar::Session {

ArPlatform& ArPlatform::Current() { return Engine::Runtime::Current().Service<ArPlatform>(); }

} // namespace Ar::Session
