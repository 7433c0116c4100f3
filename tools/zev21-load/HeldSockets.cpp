/*
 * Keeps a set of loopback TCP connections open against a server while something else measures it.
 * The constructor connects them all and then starts one thread, which wakes every 20 ms, replaces
 * connections that the server ended and feeds the slow ones a byte when their interval is over.
 * Stop ends the thread but leaves the sockets open; the destructor closes them.
 */
#include "tools/zev21-load/HeldSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Tools {
namespace {

constexpr std::string_view slowRequest =
    "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: zev21-load slow client\r\nX-Padding: "
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r"
    "\n";

// A held socket asks for nothing, so anything readable is its end: a close, or a refusal before one.
bool ClosedByServer(int socket) {
    // A timeout of 0 makes this a glance, not a wait, so one quiet socket does not delay the
    // others. poll also reports hang-ups and errors, although only POLLIN is asked for.
    pollfd watch{socket, POLLIN, 0};
    return ::poll(&watch, 1, 0) > 0;
}

} // namespace

HeldSockets::HeldSockets(int port, int idle, int slow, std::chrono::milliseconds byteInterval)
    : _port(port), _held(static_cast<std::size_t>(idle + slow)) {
    for (std::size_t i = 0; i < _held.size(); ++i) {
        // Idle sockets come first: with 3 idle and 2 slow, entries 3 and 4 are the slow ones.
        _held[i].slow = static_cast<int>(i) >= idle;
        Connect(_held[i]);
    }
    _thread = std::thread([this, byteInterval] { Run(byteInterval); });
}

HeldSockets::~HeldSockets() {
    // The thread must have ended before the sockets are closed, because it polls, sends on and
    // replaces them.
    Stop();
    for (auto& held : _held)
        if (held.socket >= 0) ::close(held.socket);
}

void HeldSockets::Stop() {
    _stop = true;
    // Waits for the current round to finish. A second call, such as the destructor's after an
    // explicit Stop, finds nothing to join.
    if (_thread.joinable()) _thread.join();
}

int HeldSockets::Open() const {
    return static_cast<int>(
        std::count_if(_held.begin(), _held.end(), [](const Held& h) { return h.socket >= 0; }));
}

void HeldSockets::Connect(Held& held) {
    held.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A new connection starts the request again from its first byte.
    held.sent = 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(_port));
    if (::connect(held.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(held.socket);
        // -1 marks the entry as not connected, and Run tries it again on its next tick.
        held.socket = -1;
    }
}

void HeldSockets::Run(std::chrono::milliseconds byteInterval) {
    constexpr auto tick = std::chrono::milliseconds(20);
    auto next = std::chrono::steady_clock::now() + byteInterval;
    while (!_stop) {
        std::this_thread::sleep_for(tick);
        bool sendNow = std::chrono::steady_clock::now() >= next;
        // Moved on from the planned time, not from now, so that late wake-ups do not add up. At
        // most one byte goes out per tick, whatever the interval.
        if (sendNow) next += byteInterval;
        for (auto& held : _held) {
            if (held.socket >= 0 && ClosedByServer(held.socket)) {
                ::close(held.socket);
                held.socket = -1;
                ++_reopened;
            }
            if (held.socket < 0) Connect(held);
            if (held.socket < 0 || !held.slow || !sendNow) continue;
            // Never the last byte: the request stays unfinished.
            if (held.sent + 1 < slowRequest.size() &&
                ::send(held.socket, slowRequest.data() + held.sent, 1, MSG_NOSIGNAL) == 1)
                ++held.sent;
        }
    }
}

} // namespace Tools
