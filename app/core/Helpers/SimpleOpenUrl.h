#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Helpers {

// Makes the button on its object (added when missing) open `url` in the system.
class SimpleOpenUrl : public Engine::Component {
public:
    std::string url;

    void OpenUrl() const;

protected:
    void OnCreate() override;
};

} // namespace Helpers
