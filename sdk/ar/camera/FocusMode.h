#pragma once

namespace Sdk::Ar {

// How the device camera keeps the picture sharp.
enum class FocusMode { Fixed, ContinuousAuto, TriggerAuto, Infinity };

} // namespace Sdk::Ar
