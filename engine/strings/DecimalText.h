#pragma once
#include <string>

namespace Engine::Strings {

// The decimal digits of a finite number, split around the decimal point, as the cultures lay them out.
struct DecimalText {
    bool negative = false;
    std::string integer = "0"; // no leading zeros, at least one digit
    std::string fraction;      // no trailing zeros

    // The shortest digits that read back as the same value (a float gives float digits: 0.1f is "0.1").
    static DecimalText Shortest(double value);
    static DecimalText Shortest(float value);

    // Rounded half away from zero to `decimals` fraction digits, padded with zeros to exactly that many.
    DecimalText Rounded(int decimals) const;
    bool IsZero() const;
    // Power of ten of the first significant digit (0 for zero): 1234.5 is 3, 0.001 is -3.
    int Exponent() const;
};

} // namespace Engine::Strings
