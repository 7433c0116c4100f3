#pragma once
#include <functional>
#include <string>

namespace Engine {

// The system clipboard of a runtime (its Clipboard service). Without a platform it keeps its text in
// memory, so tests and headless runs copy and paste within the app; the window's platform connects it to
// the system's clipboard.
class Clipboard {
public:
    struct System {
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
    };

    std::string GetText() const { return _system.read ? _system.read() : _text; }
    void SetText(const std::string& text) {
        if (_system.write)
            _system.write(text);
        else
            _text = text;
    }
    void Connect(System system) { _system = std::move(system); }

private:
    std::string _text;
    System _system;
};

} // namespace Engine
