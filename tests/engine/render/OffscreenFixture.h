#pragma once
#include "engine/render/HexColor.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// One off-screen GL context for a whole test suite, and pixel reading helpers.
class OffscreenFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _context = Engine::Render::OffscreenContext::Create(64, 64).release(); }
    static void TearDownTestSuite() {
        delete _context;
        _context = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(_context, nullptr) << "no off-screen GL context";
        _context->MakeCurrent();
    }

    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        const std::uint8_t* At(int x, int y) const {
            return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        }
        // True when the pixel is within `tolerance` of the opaque colour.
        bool Is(int x, int y, Engine::Color c, int tolerance = 6) const {
            const std::uint8_t* p = At(x, y);
            auto near = [&](std::uint8_t v, float f) {
                return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance;
            };
            return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
        }
    };
    static Pixels Read(const Engine::Render::RenderTarget& target) {
        return {target.Width(), target.Height(), target.ReadPixels()};
    }

    static inline Engine::Render::OffscreenContext* _context = nullptr;
};
