/*
 * Computes SHA-256 over input that arrives in pieces of any size. Update collects bytes in a
 * 64-byte buffer and hands each full one to Block, which folds it into the eight state words.
 * Finish sends the padding through the same path and then reads the digest out of the state.
 */
#include "engine/platform/Sha256.h"

#include <bit>

namespace Engine {

namespace {
constexpr std::uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
} // namespace

void Sha256::Block(const std::uint8_t* block) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
    // The 16 big-endian message words are stretched to 64, each new word drawing on those 2, 7, 15
    // and 16 places back.
    for (int i = 16; i < 64; ++i) {
        auto s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        auto s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, h] = _state;
    for (int i = 0; i < 64; ++i) {
        auto t1 =
            h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        auto t2 = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        // The shift runs from h down to a, so d is still the old value here and is overwritten
        // only on the next line.
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::uint32_t add[8] = {a, b, c, d, e, f, g, h};
    // The rounds worked on copies, because the state from before the block is added back in here.
    for (int i = 0; i < 8; ++i) _state[i] += add[i];
}

void Sha256::Update(std::string_view bytes) {
    _length += bytes.size();
    for (char c : bytes) {
        _buffer[_buffered++] = static_cast<std::uint8_t>(c);
        if (_buffered == 64) {
            Block(_buffer.data());
            _buffered = 0;
        }
    }
}

Sha256::Digest Sha256::Finish() {
    // Taken before padding, since Update counts the padding bytes in _length too.
    std::uint64_t bits = _length * 8;
    // Padding stops at 56 to leave 8 bytes for the length. A 3-byte message gets 0x80 and 52
    // zeros; one of 60 bytes fills its block and pads on into a second. The explicit sizes matter,
    // as "\0" alone would make an empty view.
    Update(std::string_view("\x80", 1));
    while (_buffered != 56) Update(std::string_view("\0", 1));
    char tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<char>(bits >> (56 - 8 * i));
    Update(std::string_view(tail, 8));
    Digest digest;
    // Big-endian again: byte 5 comes from word 1, shifted right by 16.
    for (int i = 0; i < 32; ++i) digest[i] = static_cast<std::uint8_t>(_state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
    Sha256 hash;
    hash.Update(bytes);
    return hash.Finish();
}

std::string Sha256::Hex(const Digest& digest) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (auto byte : digest) {
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

} // namespace Engine
