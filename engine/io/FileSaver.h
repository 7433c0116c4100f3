#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace Engine {

// Writes files on a worker thread, so that a save costs its caller only handing the data over: a heart
// tapped on a slow disk must not wait for the disk. Saves of one path coalesce: one still waiting when a
// newer one comes is dropped, its bytes being replaced at once anyway. Saves of different paths are
// written in the order asked.
class FileSaver {
public:
    // Writes the file and logs its own failure; runs on the worker thread.
    using Write = std::function<void()>;

    FileSaver();
    // Writes what still waits, then stops the worker: nothing asked is lost at quit.
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    void Save(const std::filesystem::path& path, Write write);
    // Returns once every save asked before has been written.
    void Flush();
    // Returns once the saves asked before for `path` have been written: a reader calls it first, so that
    // it reads what was last saved.
    void Flush(const std::filesystem::path& path);

private:
    void Run();
    bool IsPending(const std::filesystem::path& path) const;

    mutable std::mutex _mutex;
    std::condition_variable _wake, _written;
    std::unordered_map<std::filesystem::path, Write> _pending;
    std::deque<std::filesystem::path> _order;
    std::optional<std::filesystem::path> _writing;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Engine
