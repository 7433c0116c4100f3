#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <httplib.h>

#include "backend/server/ServerLimits.h"

namespace Backend {

// The routes of an httplib server behind an event loop of our own: one thread watches every socket and
// reads requests as their bytes come, with the size and time limits applied; only a request received in full
// goes to a worker. So slow and idle clients cost a buffer each, never a thread, and cannot starve the rest.
class EventServer : public httplib::Server {
public:
    explicit EventServer(ServerLimits limits);
    ~EventServer() override;
    EventServer(const EventServer&) = delete;
    EventServer& operator=(const EventServer&) = delete;

    // Listens on 127.0.0.1 at the port (0: any free one); gives the port, or -1.
    int Bind(int port);
    // Serves until Stop(), on the calling thread.
    bool Run();
    // Safe from a signal handler.
    void Stop();

private:
    struct Connection;

    // The unreachable socket the library listens on; see Run().
    bool process_and_close_socket(socket_t sock) override;
    void OpenGate();
    void CloseGate();

    void Accept();
    void Receive(Connection& connection);
    void Frame(Connection& connection);
    void Dispatch(Connection& connection);
    void Refuse(Connection& connection, int status, std::string_view reason);
    void TakeServed();
    void Sweep();
    void Close(Connection& connection);
    void Work();

    ServerLimits _limits;
    int _listener = -1;
    int _epoll = -1;
    int _wake = -1;
    std::atomic<bool> _stopping{false};
    std::unordered_map<int, std::unique_ptr<Connection>> _connections; // the loop's thread only

    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<Connection*> _queued;
    std::vector<Connection*> _served;
    bool _workersStop = false;
    std::vector<std::thread> _workers;
    int _gate = -1;
    std::thread _gateThread;
};

} // namespace Backend
