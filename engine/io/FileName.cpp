/*
 * Tests whether a name may become a file name, and escapes names for the log.
 */
#include "engine/io/FileName.h"

#include <fmt/format.h>

namespace Engine {

bool FileName::IsPlain(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    // The explicit length of 4 keeps the NUL in the set; without it the literal would end there.
    if (name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) return false;
    return true;
}

std::string FileName::Printable(std::string_view name) {
    std::string printable;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F)
            printable += fmt::format("\\x{:02X}", c);
        else
            printable += static_cast<char>(c);
    }
    return printable;
}

} // namespace Engine
