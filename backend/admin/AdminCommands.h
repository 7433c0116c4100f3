#pragma once
#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace Backend {

// Changes to a data folder made from the command line, for demos and tests; safe while the server runs.
class AdminCommands {
public:
    // "Collection/Document" and "Field=Value" pairs; a value that is JSON (124, true, "x", [..]) is stored as
    // such, anything else as a string. The other fields of the document are kept.
    static Engine::Result<void> SetDocument(const std::string& dataDir, const std::string& target,
                                            const std::vector<std::string>& assignments);
    // Stores a file as the object at that path, with its Cache-Control text.
    static Engine::Result<void> SetObject(const std::string& dataDir, const std::string& path,
                                          const std::string& file, const std::string& contentType,
                                          const std::string& cacheControl);
    // The analytics report of the events stored in the data folder, as a table or as JSON.
    static Engine::Result<std::string> Report(const std::string& dataDir, bool json);
};

} // namespace Backend
