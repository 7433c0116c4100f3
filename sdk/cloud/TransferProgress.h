#pragma once
#include <cstdint>
#include <functional>

namespace Sdk::Cloud {

// Reported while a transfer runs, on the main thread.
struct TransferProgress {
    std::uint64_t bytesTransferred = 0;
    std::uint64_t totalBytes = 0; // 0 while unknown
};

using ProgressHandler = std::function<void(const TransferProgress&)>;

} // namespace Sdk::Cloud
