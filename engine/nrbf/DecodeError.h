#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Engine::Nrbf {

// A stream that cannot be decoded; the offset is where the reader gave up.
class DecodeError : public std::runtime_error {
public:
    DecodeError(std::size_t offset, const std::string& reason)
        : std::runtime_error("offset " + std::to_string(offset) + ": " + reason), _offset(offset) {}

    std::size_t Offset() const { return _offset; }

private:
    std::size_t _offset;
};

} // namespace Engine::Nrbf
