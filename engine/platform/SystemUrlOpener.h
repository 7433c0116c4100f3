#pragma once
#include "engine/platform/UrlOpener.h"

namespace Engine {

// Starts the desktop's opener program with the URL as its one argument: no shell ever sees the URL.
class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open");
    bool Open(const std::string& url) override;

private:
    std::string _program;
};

} // namespace Engine
