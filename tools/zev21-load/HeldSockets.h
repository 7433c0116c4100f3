#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Tools {

// Connections that cost a server without asking anything of it: idle ones that never send a byte, and slow
// ones that send a request's headers a byte at a time. Held open, and opened again when the server closes
// them, until Stop().
class HeldSockets {
public:
    HeldSockets(int port, int idle, int slow, std::chrono::milliseconds byteInterval);
    ~HeldSockets();
    HeldSockets(const HeldSockets&) = delete;
    HeldSockets& operator=(const HeldSockets&) = delete;

    void Stop();
    // Connections the server closed (and that were opened again) while held.
    int Reopened() const { return _reopened; }
    // Connections open now.
    int Open() const;

private:
    struct Held {
        int socket = -1;
        bool slow = false;
        std::size_t sent = 0;
    };
    void Connect(Held& held);
    void Run(std::chrono::milliseconds byteInterval);

    int _port;
    std::vector<Held> _held;
    std::atomic<bool> _stop{false};
    std::atomic<int> _reopened{0};
    std::thread _thread;
};

} // namespace Tools
