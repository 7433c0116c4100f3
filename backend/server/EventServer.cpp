/*
 * Serves HTTP on the loopback interface: one epoll loop receives requests, and worker threads
 * answer them through httplib's process_request. A connection belongs to the loop until its
 * request is complete, goes to a worker through _queued, and comes back through _served and a
 * write to the wake descriptor. Only the loop's thread adds, closes or erases connections while
 * workers run, so the map has no lock; the mutex guards the two queues and _workersStop. Bind must
 * succeed before Run, which then blocks until Stop.
 */
#include "backend/server/EventServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "backend/server/FramedStream.h"
#include "backend/server/LogText.h"
#include "backend/server/RequestFramer.h"
#include "engine/core/Log.h"
#include "engine/json/JsonWriter.h"

namespace Backend {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto sweepInterval = std::chrono::milliseconds(50);

// Level-triggered, as EPOLLET is not set: a socket with unread bytes is reported again at the next
// wait. Receive and TakeServed rely on this.
void Watch(int epoll, int socket, int operation) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = socket;
    epoll_ctl(epoll, operation, socket, &event);
}

// Async-signal-safe: Stop() may come from a signal handler.
void Wake(int eventFd) {
    std::uint64_t one = 1;
    if (eventFd >= 0 && ::write(eventFd, &one, sizeof one) < 0) return;
}

// Knows the statuses Refuse is called with; the default stands for 431, so a new status needs a
// case of its own.
std::string_view ReasonOf(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    default:
        return "Request Header Fields Too Large";
    }
}

} // namespace

// One client's state, held in _connections by unique pointer so that its address stays the same
// while the queues carry raw pointers to it.
struct EventServer::Connection {
    Connection(int s, const ServerLimits& limits) : socket(s), framer(limits) {}
    int socket;
    std::string buffer; // the request being received, and any that follow it
    RequestFramer framer;
    // The end of the idle time while the buffer is empty, or of the time to receive a request;
    // Sweep ignores it while busy.
    Clock::time_point deadline;
    bool busy = false; // a worker has it; the loop leaves it alone
    bool continueSent = false;
    // Set by the worker before it hands the connection back, and acted on by TakeServed.
    bool close = false;
};

// The wake descriptor exists from construction, so Stop may come even before Run; the loop then
// ends before its first wait.
EventServer::EventServer(ServerLimits limits)
    : _limits(limits), _wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(_limits.idleTime).count());
}

EventServer::~EventServer() {
    for (int fd : {_listener, _epoll, _wake})
        if (fd >= 0) ::close(fd);
}

// Returns the port really bound, read back with getsockname, so port 0 lets the kernel choose one.
// Failure gives -1 and leaves no listener, which makes Run return false.
int EventServer::Bind(int port) {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    // Lets a restarted server take the port again while old connections linger in TIME_WAIT.
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, SOMAXCONN) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(_listener);
        _listener = -1;
        return -1;
    }
    return ntohs(address.sin_port);
}

bool EventServer::Run() {
    if (_listener < 0 || _wake < 0) return false;
    OpenGate();
    _epoll = epoll_create1(EPOLL_CLOEXEC);
    Watch(_epoll, _listener, EPOLL_CTL_ADD);
    Watch(_epoll, _wake, EPOLL_CTL_ADD);
    for (int i = 0; i < _limits.workers; ++i) _workers.emplace_back([this] { Work(); });

    epoll_event events[256];
    auto swept = Clock::now();
    while (!_stopping) {
        // The timeout makes the loop come round for Sweep and _stopping even when no socket has
        // anything to report.
        int ready = epoll_wait(_epoll, events, 256, static_cast<int>(sweepInterval.count()));
        for (int i = 0; i < ready && !_stopping; ++i) {
            int fd = events[i].data.fd;
            if (fd == _listener) {
                Accept();
            } else if (fd == _wake) {
                // The counter is emptied before the served list is taken. A worker that finishes
                // after that raises it again, whereas emptying it afterwards could swallow that
                // signal and leave its connection waiting.
                std::uint64_t count;
                while (::read(_wake, &count, sizeof count) > 0) {
                }
                TakeServed();
            } else if (auto it = _connections.find(fd); it != _connections.end() && !it->second->busy) {
                // The map is searched for each event because an earlier event of the same batch
                // may have closed this connection.
                Receive(*it->second);
            }
        }
        if (Clock::now() - swept >= sweepInterval) {
            Sweep();
            swept = Clock::now();
        }
    }

    {
        // Set under the mutex so that a worker cannot check the flag, miss the notification and
        // then sleep for good.
        std::lock_guard lock(_mutex);
        _workersStop = true;
    }
    _ready.notify_all();
    // Workers use the connections through raw pointers, so they must all have ended before the
    // sockets are closed and the map is cleared. Requests still queued are dropped.
    for (auto& worker : _workers) worker.join();
    _workers.clear();
    for (auto& [fd, connection] : _connections) ::close(fd);
    _connections.clear();
    CloseGate();
    return true;
}

// The library writes streamed answers (content providers) only while it believes it is listening. So it
// listens, on its own thread, on a Unix socket with an unnamed address; a connection that reached it
// anyway would be closed unread.
void EventServer::OpenGate() {
    _gate = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An address of the family alone: the kernel picks an abstract name.
    if (::bind(_gate, reinterpret_cast<sockaddr*>(&address), sizeof(sa_family_t)) != 0 ||
        ::listen(_gate, 1) != 0)
        Engine::Log::Error("Cannot open the server library's socket: streamed answers will be empty");
    // Hands the socket to the library as if it had bound it itself, which is what
    // listen_after_bind works on.
    svr_sock_ = _gate;
    new_task_queue = [] { return new httplib::ThreadPool(1); };
    // Its accept loop wakes this often to see whether it should stop.
    set_idle_interval(std::chrono::milliseconds(50));
    _gateThread = std::thread([this] { listen_after_bind(); });
    // Waits up to about a second for the library to report that it runs, since Run starts the
    // workers right after this.
    for (int i = 0; i < 1000 && !is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void EventServer::CloseGate() {
    // The invalid socket is what ends the library's accept loop, at its next idle wake. The
    // descriptor is closed only after the join, so the thread never waits on a number that has
    // been reused.
    svr_sock_ = INVALID_SOCKET;
    if (_gateThread.joinable()) _gateThread.join();
    if (_gate >= 0) ::close(_gate);
    _gate = -1;
}

bool EventServer::process_and_close_socket(socket_t sock) {
    ::close(sock);
    return false;
}

void EventServer::Stop() {
    // Set before the wake, so that the loop finds it true as soon as it is roused.
    _stopping = true;
    Wake(_wake);
}

void EventServer::Accept() {
    // Takes all waiting clients in one go; the listener does not block, so an empty queue ends the
    // loop with an error from accept4.
    for (;;) {
        int socket = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        // A client over the limit is accepted and closed at once. Left in the queue, it would keep
        // the listener ready and the loop spinning.
        if (static_cast<int>(_connections.size()) >= _limits.maxConnections) {
            ::close(socket);
            continue;
        }
        // Headers and body go out in separate writes; without this the body waits for the client's ACK.
        int one = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto connection = std::make_unique<Connection>(socket, _limits);
        connection->deadline = Clock::now() + _limits.idleTime;
        Watch(_epoll, socket, EPOLL_CTL_ADD);
        _connections.emplace(socket, std::move(connection));
    }
}

void EventServer::Receive(Connection& connection) {
    char chunk[16384];
    for (;;) {
        auto n = ::recv(connection.socket, chunk, sizeof chunk, 0);
        if (n > 0) {
            // The time for a request runs from its first byte and is not extended by later ones,
            // so a client sending a byte now and then still runs into it.
            if (connection.buffer.empty()) connection.deadline = Clock::now() + _limits.requestTime;
            connection.buffer.append(chunk, static_cast<std::size_t>(n));
            // A short read most likely emptied the socket; if not, epoll reports it again.
            if (static_cast<std::size_t>(n) < sizeof chunk) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Close destroys the connection, so nothing may touch it afterwards.
        return Close(connection); // the client closed it, or it failed
    }
    Frame(connection);
}

// Runs after each receipt, and again for bytes left over from the previous request. It may destroy
// the connection through Refuse, so callers must not use it once this returns.
void EventServer::Frame(Connection& connection) {
    switch (connection.framer.Scan(connection.buffer)) {
    case RequestFramer::State::Incomplete:
        // Sent once for each request, though Scan may find it incomplete many times; TakeServed
        // clears the flag for the next.
        if (connection.framer.WaitsForContinue() && !connection.continueSent) {
            constexpr std::string_view go = "HTTP/1.1 100 Continue\r\n\r\n";
            ::send(connection.socket, go.data(), go.size(), MSG_NOSIGNAL);
            connection.continueSent = true;
        }
        return;
    case RequestFramer::State::Complete:
        return Dispatch(connection);
    case RequestFramer::State::Malformed:
        return Refuse(connection, 400, "malformed request");
    case RequestFramer::State::BodyTooLarge:
        return Refuse(connection, 413, "body over the size limit");
    case RequestFramer::State::HeadersTooLarge:
        return Refuse(connection, 431, "headers over the size limit");
    }
}

void EventServer::Dispatch(Connection& connection) {
    // The flag is set and the socket unwatched before the push, because a worker may start as soon
    // as the lock is released. Left watched, a socket with further bytes would wake the loop again
    // and again while the worker is busy.
    connection.busy = true;
    epoll_ctl(_epoll, EPOLL_CTL_DEL, connection.socket, nullptr);
    {
        std::lock_guard lock(_mutex);
        _queued.push_back(&connection);
    }
    _ready.notify_one();
}

void EventServer::Refuse(Connection& connection, int status, std::string_view reason) {
    // Method and path only, as for served requests: the query and the headers may carry secrets.
    auto line = std::string_view(connection.buffer).substr(0, connection.buffer.find_first_of("?\r\n"));
    // "GET /wines HTTP/1.1" is logged as "GET /wines"; with a query, the cut at the question mark
    // has already removed the version.
    if (auto version = line.find(" HTTP/"); version != std::string_view::npos) line = line.substr(0, version);
    Engine::Log::Warning(fmt::format("{} {} ({})", LogText::Escape(line.substr(0, 200)), status, reason));
    Engine::Json::JsonWriter body;
    body.BeginObject().Key("error").String(reason).EndObject();
    auto answer = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/json; charset=utf-8\r\n"
                              "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                              status, ReasonOf(status), body.Text().size(), body.Text());
    ::send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL);
    Close(connection);
}

void EventServer::TakeServed() {
    std::vector<Connection*> served;
    {
        std::lock_guard lock(_mutex);
        // Swapping keeps the lock short, so workers can hand back more connections while these are
        // handled.
        served.swap(_served);
    }
    for (auto* connection : served) {
        connection->busy = false;
        if (connection->close) {
            Close(*connection);
            continue;
        }
        // Removes just the request served: with 300 bytes held and a request of 200, the next 100
        // stay and get the request time rather than the idle time. The size has to be read before
        // the framer is reset.
        connection->buffer.erase(0, connection->framer.Size());
        connection->framer.Reset();
        connection->continueSent = false;
        connection->deadline =
            Clock::now() + (connection->buffer.empty() ? _limits.idleTime : _limits.requestTime);
        // Bytes that arrived while the worker was busy are reported at the next wait.
        Watch(_epoll, connection->socket, EPOLL_CTL_ADD);
        // A pipelined request may already be here in full.
        if (!connection->buffer.empty()) Frame(*connection);
    }
}

void EventServer::Sweep() {
    auto now = Clock::now();
    // Collected first, because closing a connection erases it from the map being walked.
    std::vector<Connection*> expired;
    for (auto& [fd, connection] : _connections)
        if (!connection->busy && now >= connection->deadline) expired.push_back(connection.get());
    for (auto* connection : expired) {
        // Idle between requests: closed quietly; in the middle of one: told why.
        if (connection->buffer.empty())
            Close(*connection);
        else
            Refuse(*connection, 408, "request not received in time");
    }
}

void EventServer::Close(Connection& connection) {
    // Copied because the erase below destroys the connection. The map entry goes before Accept can
    // run again on this thread, so a reused descriptor number finds its place free.
    int socket = connection.socket;
    epoll_ctl(_epoll, EPOLL_CTL_DEL, socket, nullptr);
    ::close(socket);
    _connections.erase(socket);
}

void EventServer::Work() {
    for (;;) {
        Connection* connection = nullptr;
        {
            std::unique_lock lock(_mutex);
            _ready.wait(lock, [this] { return _workersStop || !_queued.empty(); });
            // Checked before the queue, so stopping does not wait for queued requests to be
            // served.
            if (_workersStop) return;
            connection = _queued.front();
            _queued.pop_front();
        }
        // The stream sees the first request alone, not those pipelined behind it. It views the
        // buffer without copying, which holds because the loop leaves a busy connection's buffer
        // unchanged.
        FramedStream stream(connection->socket,
                            std::string_view(connection->buffer).substr(0, connection->framer.Size()),
                            _limits.writeTime);
        bool closed = false;
        bool served = process_request(stream, false, closed, nullptr);
        // The connection is kept for another request only if the library did not close it, the
        // request was processed and the writes succeeded.
        connection->close = closed || !served || stream.Failed();
        {
            std::lock_guard lock(_mutex);
            _served.push_back(connection);
        }
        // Comes after the push, so the loop finds the connection in the list when it wakes. The
        // worker must not touch the connection after handing it back.
        Wake(_wake);
    }
}

} // namespace Backend
