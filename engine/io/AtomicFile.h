#pragma once
#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// Whole-file replace that never leaves a partly written file under the target's name: the bytes go to
// a temporary file in the same folder, are synced, and the temporary is renamed over the target; the
// folder is then synced so that the rename itself survives a power cut.
class AtomicFile {
public:
    enum class Sync { Durable, None };

    // A failure names the step, the path and the system's reason; the target is then left as it was.
    static Result<void> Write(const std::filesystem::path& path, std::string_view bytes,
                              Sync sync = Sync::Durable);

    // Removes the temporaries of writers that died before their rename (".NAME.tmp-PID-N" whose process is
    // gone) from the folder and the folders below it; those of a live process stay. Gives how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

} // namespace Engine
