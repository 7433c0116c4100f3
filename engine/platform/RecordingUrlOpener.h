#pragma once
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

#include <vector>

namespace Engine {

// Keeps the URLs it is given instead of opening them; for tests and headless runs.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        Log::Info("No browser in this run: the address is recorded");
        _opened.push_back(url);
        return _succeeds;
    }
    const std::vector<std::string>& Opened() const { return _opened; }
    void SetSucceeds(bool succeeds) { _succeeds = succeeds; }

private:
    std::vector<std::string> _opened;
    bool _succeeds = true;
};

} // namespace Engine
