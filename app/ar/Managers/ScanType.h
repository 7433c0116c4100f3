#pragma once
#include <cstdint>

namespace Managers {

// The current way of recognising a wine.
enum class ScanType : std::int32_t { Cloud = 0, Device = 1, BarCode = 2 };

} // namespace Managers
