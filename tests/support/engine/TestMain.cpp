/*
 * Runs the tests with the culture reset installed.
 */
#include "tests/support/engine/InvariantCultureListener.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Testing::InvariantCultureListener);
    // The listener list owns the appended listener.
    return RUN_ALL_TESTS();
}
