/*
 * Declares an incremental hash whose object carries the chaining state and a partly filled block
 * between calls.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// SHA-256 (FIPS 180-4), fed in pieces.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    void Update(std::string_view bytes);
    // Pads through the same buffer and does not reset the state, so an object serves for one
    // message.
    Digest Finish();

    static Digest Of(std::string_view bytes);
    // Lower-case hexadecimal, 64 characters.
    static std::string Hex(const Digest& digest);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> _buffer{};
    // Below 64 whenever Update returns.
    std::size_t _buffered = 0;
    // Bytes, not bits.
    std::uint64_t _length = 0;
};

} // namespace Engine
