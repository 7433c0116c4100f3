#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include <httplib.h>

namespace Backend {

// One request already received in full, read from memory, and its answer written to the client's socket,
// waiting for room up to a time limit. The route never reads past the request's end, so the next one of a
// kept-alive connection stays in the buffer.
class FramedStream : public httplib::Stream {
public:
    FramedStream(int socket, std::string_view request, std::chrono::milliseconds writeTime)
        : _socket(socket), _request(request), _writeTime(writeTime) {}

    bool is_readable() const override { return _read < _request.size(); }
    bool is_writable() const override { return !_failed; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return _socket; }

    // A write failed or ran out of time: the connection cannot carry another answer.
    bool Failed() const { return _failed; }

private:
    int _socket;
    std::string_view _request;
    std::size_t _read = 0;
    std::chrono::milliseconds _writeTime;
    bool _failed = false;
};

} // namespace Backend
