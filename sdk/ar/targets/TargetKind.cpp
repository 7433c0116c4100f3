/*
 * Translates kinds to names and back by searching one shared table, so both directions agree.
 */
#include "sdk/ar/targets/TargetKind.h"

#include <array>
#include <utility>

namespace Sdk::Ar {

namespace {
constexpr std::array<std::pair<TargetKind, std::string_view>, 4> Names{{
    {TargetKind::Page, "page"},
    {TargetKind::Cover, "cover"},
    {TargetKind::Label, "label"},
    {TargetKind::Picture, "picture"},
}};
}

std::string_view TargetKindName(TargetKind kind) {
    for (const auto& [k, name] : Names)
        if (k == kind) return name;
    // Reached only by a value outside the table, such as one cast from an integer.
    return "picture";
}

std::optional<TargetKind> TargetKindFromName(std::string_view name) {
    for (const auto& [k, n] : Names)
        if (n == name) return k;
    return std::nullopt;
}

} // namespace Sdk::Ar
