#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Debug messages are for bulky detail (whole records); they reach the sinks only while enabled.
enum class LogLevel { Debug, Info, Warning, Error };

// Receives every log message, exactly as given (colour mark-up included).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The engine log. Messages go to every sink added; with none, they are dropped.
class Log {
public:
    static void Debug(std::string_view message) {
        if (IsDebugEnabled()) Write(LogLevel::Debug, message);
    }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Callers test this before building a debug message, so that a disabled one costs nothing.
    static bool IsDebugEnabled() { return DebugFlag(); }
    static void SetDebugEnabled(bool enabled) { DebugFlag() = enabled; }

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);

private:
    static bool& DebugFlag() {
        static bool enabled = false;
        return enabled;
    }
    static std::mutex& Mutex();
    static std::vector<std::shared_ptr<LogSink>>& Sinks();
};

// Standard error, coloured by level when it is a terminal.
class StderrLogSink : public LogSink {
public:
    StderrLogSink();
    void Write(LogLevel level, std::string_view message) override;

private:
    bool _colour;
};

// Appends to a file, one line per message with its level.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view message) override;
    bool IsOpen() const { return _file != nullptr; }

private:
    std::FILE* _file;
};

// Keeps every message, for tests.
class CaptureLogSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override;

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

} // namespace Engine
