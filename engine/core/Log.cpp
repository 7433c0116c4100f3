/*
 * Passes each message to the registered sinks in the order they were added, under one mutex that
 * also guards adding and removing. The stream sinks write the level in brackets and then the text,
 * while the capturing sink keeps entries in memory for later queries. The sinks take no lock of
 * their own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace Engine {

std::mutex& Log::Mutex() {
    // Built on first use, so logging also works during the static initialisation of other files.
    static std::mutex mutex;
    return mutex;
}

std::vector<std::shared_ptr<LogSink>>& Log::Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Held while the sinks write, so a sink must not log, add or remove sinks from its Write: the
    // mutex is not recursive.
    std::lock_guard lock(Mutex());
    for (auto& sink : Sinks()) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Mutex());
    Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    // Drops every entry holding this pointer; one that was never added changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

static const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}

// Descriptor 2 is standard error, tested once here, so redirected output carries no escape codes.
StderrLogSink::StderrLogSink() : _colour(isatty(2) != 0) {}

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    // Debug and info get an empty string, which selects the plain branch below.
    const char* colour = level == LogLevel::Error ? "\033[31m" : level == LogLevel::Warning ? "\033[33m" : "";
    if (_colour && *colour)
        std::fprintf(stderr, "%s[%s] %.*s\033[0m\n", colour, LevelName(level), int(message.size()),
                     message.data());
    else
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
}

FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    // A file that failed to open leaves a null handle, and its messages are dropped.
    if (!_file) return;
    std::fprintf(_file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    // Flushed per message, so lines already written survive a later crash of the process.
    std::fflush(_file);
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
    _entries.push_back({level, std::string(message)});
}

bool CaptureLogSink::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

int CaptureLogSink::Count(LogLevel level) const {
    return int(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}

} // namespace Engine
