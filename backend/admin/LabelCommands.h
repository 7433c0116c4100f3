#pragma once
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Backend {

// Adds labels to a data folder's recognition database from the command line; safe while the server runs
// (the next query indexes them).
class LabelCommands {
public:
    // The picture (PNG or JPEG) becomes the target "EAN_<file name>". With similar EANs the target stands
    // for a set of labels alike: its metadata lists the EAN and those, and the app offers the choice; the
    // EAN may then be empty (the target is named after the first similar EAN). Gives the target's name.
    static Engine::Result<std::string> Add(const std::string& dataDir, const std::string& picture,
                                           const std::string& ean,
                                           const std::vector<std::string>& similar = {});
};

} // namespace Backend
