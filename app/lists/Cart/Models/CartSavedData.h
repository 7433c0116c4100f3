#pragma once
#include <string>
#include <vector>

namespace Cart::Models {

// The stored cart: one cart line JSON per line.
struct CartSavedData {
    std::vector<std::string> jsonObjects;
};

} // namespace Cart::Models
