/*
 * Replaces a file by filling a temporary beside it and renaming that over the target, and sweeps
 * up temporaries whose process has gone. Write takes its steps in a fixed order and returns at the
 * first that fails; the temporary's destructor then closes and unlinks what is left. The name
 * built by TemporaryPathFor carries the writer's process id, which WriterOf parses back for the
 * sweep, so the two must change together.
 */
#include "engine/io/AtomicFile.h"

#include "engine/strings/Ascii.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

// The step that failed, on what, and the system's reason (errno, read right after the failed call).
Error Failure(std::string_view what, const std::filesystem::path& path) {
    return Fail("{} {}: {}", what, path.string(), std::generic_category().message(errno));
}

// Closes the descriptor and removes the temporary unless the rename went through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : _path(std::move(path)) {}
    Result<void> Create() {
        // O_EXCL refuses a name that already exists instead of writing into that file.
        _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (_fd < 0) return Failure("cannot create", _path);
        return {};
    }
    // Failure has already turned errno into text by the time this runs, so the calls here cannot
    // change the reported reason.
    ~TemporaryFile() {
        if (_fd >= 0) ::close(_fd);
        if (!_renamed) ::unlink(_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    Result<void> Write(std::string_view bytes) {
        while (!bytes.empty()) {
            auto written = ::write(_fd, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return Failure("cannot write", _path);
            }
            // A write may take fewer bytes than asked: if 4 of 10 went out, the loop goes on with
            // the other 6.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }
    Result<void> Sync() {
        if (::fsync(_fd) != 0) return Failure("cannot sync", _path);
        return {};
    }
    Result<void> Close() {
        auto fd = _fd;
        // Cleared before the close, so that the destructor does not close the same number again,
        // even when this close fails.
        _fd = -1;
        if (::close(fd) != 0) return Failure("cannot close", _path);
        return {};
    }
    Result<void> RenameTo(const std::filesystem::path& target) {
        if (::rename(_path.c_str(), target.c_str()) != 0) return Failure("cannot replace", target);
        _renamed = true;
        return {};
    }

private:
    std::filesystem::path _path;
    int _fd = -1;
    bool _renamed = false;
};

Result<void> SyncFolder(const std::filesystem::path& folder) {
    auto fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure("cannot open folder", folder);
    auto result = ::fsync(fd);
    // The close may change errno, so the value left by fsync is kept and put back for Failure to
    // read.
    auto error = errno;
    ::close(fd);
    errno = error;
    if (result != 0) return Failure("cannot sync folder", folder);
    return {};
}

constexpr std::string_view temporaryMark = ".tmp-";

// For "data/a.json" in process 42 the first call gives "data/.a.json.tmp-42-0". The counter is
// atomic, so threads of one process get different names, and staying in the target's folder lets
// the rename work without crossing file systems.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    auto name = "." + path.filename().string() + std::string(temporaryMark) + std::to_string(::getpid()) +
                "-" + std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

// The writer's process id of a temporary's name, or -1 for any other name.
pid_t WriterOf(const std::string& name) {
    // The last mark counts, as the target's own name may contain ".tmp-" too. In ".a.tmp-42-0" the
    // mark is at 2, the smallest place that leaves a dot and one character before it.
    auto mark = name.rfind(temporaryMark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark < 2) return -1;
    auto rest = std::string_view(name).substr(mark + temporaryMark.size());
    auto dash = rest.find('-');
    auto digits = [](std::string_view text) {
        // At most nine digits, so the number fits a 32-bit pid_t and stol cannot overflow.
        return !text.empty() && text.size() < 10 &&
               std::all_of(text.begin(), text.end(), Strings::Ascii::IsDigit);
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return -1;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 is not delivered, it only asks whether the process exists; EPERM means that it does but
// belongs to someone else.
bool IsRunning(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

} // namespace

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from the walk's own error, so that one file that cannot be examined or
        // removed does not end the walk.
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        auto writer = WriterOf(it->path().filename().string());
        if (writer < 0 || IsRunning(writer)) continue;
        if (std::filesystem::remove(it->path(), fileError)) ++removed;
    }
    return removed;
}

Result<void> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, Sync sync) {
    TemporaryFile temporary(TemporaryPathFor(path));
    if (auto created = temporary.Create(); !created) return created;
    if (auto written = temporary.Write(bytes); !written) return written;
    if (sync == Sync::Durable) {
        // Must come before the rename, or a power cut could leave the target's name on data that
        // never reached the disk.
        if (auto synced = temporary.Sync(); !synced) return synced;
    }
    if (auto closed = temporary.Close(); !closed) return closed;
    if (auto renamed = temporary.RenameTo(path); !renamed) return renamed;
    if (sync == Sync::None) return {};
    // A bare name such as "a.json" has an empty parent path, which cannot be opened; its folder is
    // the current one.
    auto folder = path.parent_path();
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

} // namespace Engine
