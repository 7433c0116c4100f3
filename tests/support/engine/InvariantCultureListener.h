#pragma once
#include <gtest/gtest.h>

namespace Testing {

// Starts every test from the invariant culture, so that a test which sets another culture and does not put
// it back cannot make a later test pass.
class InvariantCultureListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
};

} // namespace Testing
