#pragma once
#include <string>

namespace Engine {

// Hands a URL to whatever shows it to the user. The application checks and rewrites URLs before this.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

} // namespace Engine
