#pragma once
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

// The app executable, headless, driven by a script against a local backend: its settings point at that
// backend's port and its data folder is fresh (kept from one run to the next of the same object).
class AppDrive {
public:
    explicit AppDrive(const LocalBackend& backend);

    struct Run {
        int status = -1;    // the exit status; -1 when it had to be killed
        std::string output; // standard output and error
        double seconds = 0;
    };
    Run Play(const std::filesystem::path& script, const std::vector<std::string>& arguments = {});
    // Writes the steps, one a line, to a script file and plays it.
    Run PlaySteps(const std::vector<std::string>& steps, const std::vector<std::string>& arguments = {});

    const std::filesystem::path& Shots() const { return _shots; }
    const std::filesystem::path& ConfigFile() const { return _config; }
    const std::filesystem::path& DataFolder() const { return _data; }

private:
    TempFolder _folder;
    std::filesystem::path _config, _data, _shots;
    int _scripts = 0;
};

} // namespace Testing
