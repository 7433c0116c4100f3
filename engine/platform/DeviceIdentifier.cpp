/*
 * Reads the machine id from the first file that has one and hashes it with the package identifier.
 */
#include "engine/platform/DeviceIdentifier.h"

#include "engine/platform/Sha256.h"

#include <fstream>

namespace Engine {

std::vector<std::filesystem::path> DeviceIdentifier::DefaultMachineIdFiles() {
    return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::string DeviceIdentifier::ReadMachineId(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string id;
        std::getline(in, id);
        auto first = id.find_first_not_of(" \t\r");
        // A file that is unreadable or has a blank first line leaves nothing to trim, so the next
        // one is tried.
        if (first == std::string::npos) continue;
        return id.substr(first, id.find_last_not_of(" \t\r") + 1 - first);
    }
    return {};
}

std::string DeviceIdentifier::Derive(std::string_view machineId, std::string_view packageId) {
    if (machineId.empty()) return {};
    Sha256 hash;
    hash.Update(machineId);
    // The separator keeps "ab" + "c" and "a" + "bc" from hashing alike.
    hash.Update(":");
    hash.Update(packageId);
    return Sha256::Hex(hash.Finish());
}

} // namespace Engine
