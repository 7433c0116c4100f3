#pragma once
#include <cstdint>

namespace ToastSystem::Models {

// Chooses a toast's icon and background colour.
enum class ToastType : std::int32_t { Success = 0, Error = 1, Warning = 2, Info = 3 };

} // namespace ToastSystem::Models
