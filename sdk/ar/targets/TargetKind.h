#pragma once
#include <optional>
#include <string_view>

namespace Sdk::Ar {

// What an image target is a picture of, as its dataset says.
enum class TargetKind { Page, Cover, Label, Picture };

std::string_view TargetKindName(TargetKind kind);
std::optional<TargetKind> TargetKindFromName(std::string_view name);

} // namespace Sdk::Ar
