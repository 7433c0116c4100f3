#pragma once
#include "engine/ui/Color.h"

#include <cstdint>

namespace Engine::Render {

// A colour written as 0xRRGGBB, the way designers give them.
constexpr Color HexColor(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

} // namespace Engine::Render
