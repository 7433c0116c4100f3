/*
 * Runs tables of names through the plain-name check and the printable form used in messages. A
 * name that could leave its folder is refused; control bytes print as \x and two hex digits.
 */
#include "engine/io/FileName.h"

#include <gtest/gtest.h>

namespace {

TEST(FileName, OnlyPlainNamesStayInTheirFolder) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The explicit length 9 keeps the zero byte and the letters after it; a bare literal would end
    // at "nat".
    const Case cases[] = {
        {"national", true},
        {"national-p01", true},
        {"ZEV21_page12", true},
        {"vin.rosé", true},
        {"", false},
        {"..", false},
        {"../national", false},
        {"national/..", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"C:national", false},
        {std::string("nat\0ional", 9), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::FileName::IsPlain(c.name), c.plain) << Engine::FileName::Printable(c.name);
}

TEST(FileName, PrintableNamesCannotBreakALogLine) {
    EXPECT_EQ(Engine::FileName::Printable("page\n[INFO] forged"), "page\\x0A[INFO] forged");
    EXPECT_EQ(Engine::FileName::Printable(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(Engine::FileName::Printable("Rosé"), "Rosé");
}

} // namespace
