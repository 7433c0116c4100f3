#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Names that come from downloaded data (a dataset's, a target's, a bundle's) become file names in the data
// folder; only a plain name may, so that none can reach a file outside it.
class FileName {
public:
    // False for an empty name and for one holding "/", "\", "..", NUL or a drive ("C:").
    static bool IsPlain(std::string_view name);
    // The name for a log line: control characters as \xNN, so that a name cannot forge lines.
    static std::string Printable(std::string_view name);
};

} // namespace Engine
