/*
 * Carries one request and its answer: read hands out the buffered request, and write pushes the
 * answer to the socket, polling when send finds no room. The first failure latches `_failed`,
 * after which later writes send nothing and return -1. The request is only a view, so its buffer
 * must outlive the stream.
 */
#include "backend/server/FramedStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Backend {
namespace {

// Leaves ip and port untouched when the lookup fails or the address is not IPv4.
void Address(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    int result = peer ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                      : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    char text[INET_ADDRSTRLEN] = {};
    if (result != 0 || address.sin_family != AF_INET ||
        !inet_ntop(AF_INET, &address.sin_addr, text, sizeof text))
        return;
    ip = text;
    port = ntohs(address.sin_port);
}

} // namespace

ssize_t FramedStream::read(char* ptr, size_t size) {
    auto count = std::min(size, _request.size() - _read);
    std::memcpy(ptr, _request.data() + _read, count);
    _read += count;
    return static_cast<ssize_t>(count);
}

ssize_t FramedStream::write(const char* ptr, size_t size) {
    // One deadline covers the whole call: it is not renewed when some bytes get through, and is
    // checked whenever the socket is full.
    auto deadline = std::chrono::steady_clock::now() + _writeTime;
    std::size_t sent = 0;
    while (!_failed && sent < size) {
        // A closed peer must give an error here, not a SIGPIPE that would end the process.
        auto n = ::send(_socket, ptr + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd watch{_socket, POLLOUT, 0};
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left.count() <= 0 ||
            ::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            _failed = true;
    }
    return _failed ? -1 : static_cast<ssize_t>(size);
}

void FramedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    Address(_socket, true, ip, port);
}

void FramedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    Address(_socket, false, ip, port);
}

} // namespace Backend
