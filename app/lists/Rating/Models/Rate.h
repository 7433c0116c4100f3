#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Rating::Models {

// One stored rating: {"wineId": n, "amount": x}, the amount on the slider's scale of 0 to 10.
struct Rate {
    int wineId = 0;
    float amount = 0;

    std::string ToJson() const;
    // Nothing when the text is not such a record or its amount is not a number.
    static std::optional<Rate> FromJson(std::string_view json);
};

} // namespace Rating::Models
