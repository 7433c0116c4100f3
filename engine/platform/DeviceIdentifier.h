#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stable identifier of this device for this app: a hash of the machine id and the package identifier,
// so the machine id itself never leaves the device and two apps get unrelated identifiers.
class DeviceIdentifier {
public:
    static std::vector<std::filesystem::path> DefaultMachineIdFiles();

    // The first non-empty machine id among `files`, trimmed; "" when none can be read.
    static std::string ReadMachineId(const std::vector<std::filesystem::path>& files);
    // Hex SHA-256 of machine id + ":" + package identifier; "" without a machine id.
    static std::string Derive(std::string_view machineId, std::string_view packageId);
};

} // namespace Engine
