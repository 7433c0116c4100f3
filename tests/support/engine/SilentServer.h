#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace Testing {

// A loopback peer that takes connections and never answers: it listens and never accepts, so the kernel
// completes each connection and keeps what the client sends. Full(), a queue of one already taken, leaves
// the next connections unanswered at the TCP level too, for connect time limits.
class SilentServer {
public:
    enum class Mode { Accepts, Full };

    explicit SilentServer(Mode mode = Mode::Accepts)
        : _listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, mode == Mode::Full ? 0 : 64);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        if (mode == Mode::Full) {
            _filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ::connect(_filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~SilentServer() {
        if (_filler >= 0) ::close(_filler);
        ::close(_listener);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    int _listener;
    int _filler = -1;
    int _port = 0;
};

} // namespace Testing
