#pragma once
#include <functional>
#include <string>

namespace Engine {

// Opens addresses in the system (a browser, the store). The runtime holds one; by default it runs the
// desktop's opener, and a platform or a test replaces the handler.
class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    UrlOpener();
    static UrlOpener& Current();

    void Open(const std::string& url) const;
    void SetHandler(Handler handler);

    // Starts "xdg-open" with the address as its only argument, without a shell, and does not wait.
    static bool SpawnSystemOpener(const std::string& url);

private:
    Handler _handler;
};

} // namespace Engine
