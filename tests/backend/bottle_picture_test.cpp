#include "backend/server/BottlePicture.h"

#include <gtest/gtest.h>

using Backend::BottlePicture;

// The label's font knows printable ASCII only: a character past it (whose bytes it read as negative indices
// before) is drawn as one '?', whatever its length in UTF-8, and is not left out.
TEST(BottlePicture, CharactersThePictureFontLacksAreDrawnAsOneQuestionMark) {
    const std::string twoBytes = BottlePicture::Png("Rouge", {"Cœur de cuvée"});
    EXPECT_EQ(twoBytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(twoBytes, BottlePicture::Png("Rouge", {"C€ur de cuvée"})); // three bytes
    EXPECT_EQ(twoBytes, BottlePicture::Png("Rouge", {"C🍇ur de cuvée"})); // four bytes
    EXPECT_NE(twoBytes, BottlePicture::Png("Rouge", {"Cur de cuvée"}));
    EXPECT_NE(twoBytes, BottlePicture::Png("Rouge", {"Coeur de cuvée"}));
}
