#pragma once

namespace Managers {

// A bottle's stock for the fair; the integer values are written in saved records.
enum class StockStatus { Available = 0, LowStok = 1, Unavailable = 2, ShopOnly = 3, Unknown = 4 };

} // namespace Managers
