#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Cart::Models {

// The saved form of a cart line: {"count":…,"ean":"…"}, keys in this order.
struct CartItemJson {
    int count = 1;
    std::string ean;

    std::string ToJson() const;
    // Nothing, with a log line, for a text that is no line: not JSON, no EAN, or a count that is not a
    // whole number from 1 to the largest int.
    static std::optional<CartItemJson> Parse(std::string_view json);
};

} // namespace Cart::Models
