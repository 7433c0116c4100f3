#pragma once
#include "engine/nrbf/SavedList.h"

#include <optional>
#include <string>

namespace Engine::Nrbf {

enum class LoadFailure { None, Missing, OtherClass, Undecodable };

// A loaded record, or why there is none; `reason` says what went wrong and, when undecodable, where.
struct LoadResult {
    std::optional<SavedList> list;
    LoadFailure failure = LoadFailure::None;
    std::string reason;

    explicit operator bool() const { return list.has_value(); }
};

} // namespace Engine::Nrbf
