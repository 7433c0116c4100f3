#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace Backend::Testing {

// A bare loopback TCP client, for the peers a polite HTTP client never is: slow, silent, oversized.
// Every wait is bounded.
class RawClient {
public:
    explicit RawClient(int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        _connected = ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return _connected; }

    // False once the server has closed the connection (or refused the bytes).
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            auto n = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // What arrives until the server closes the connection, `until` is seen, or the time passes.
    std::string Receive(std::chrono::milliseconds limit, std::string_view until = {}) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        std::string received;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watch{_socket, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[4096];
            auto n = ::recv(_socket, chunk, sizeof chunk, 0);
            if (n <= 0) {
                _closedByServer = true;
                break;
            }
            received.append(chunk, static_cast<std::size_t>(n));
            if (!until.empty() && received.find(until) != std::string::npos) break;
        }
        return received;
    }

    // Whether the server closed the connection during a Receive.
    bool ClosedByServer() const { return _closedByServer; }

private:
    int _socket;
    bool _connected = false;
    bool _closedByServer = false;
};

} // namespace Backend::Testing
