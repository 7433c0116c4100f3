#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Sdk::Ar {
class ArSession;
}
namespace Sdk::Ar::Cloud {
class CloudRecognition;
class CloudTargetFollower;
} // namespace Sdk::Ar::Cloud

namespace Ar::Session {

// Fills the runtime's ArPlatform from the AR session on the same object while the AR scene is loaded:
// the session's object tracker and camera frames, a barcode reader over the camera's RGB frames, and
// cloud recognition fed with the frames the session shows, its results handed to the cloud recognition
// manager. A label the service placed in its frame is followed in the frames shown after it, and the manager
// hears it lost when it leaves the view; one without a place, or whose place shows nothing to follow, stays
// found until the tracked targets are cleared. The platform is emptied again when the scene goes, so a later
// scene starts from nothing.
class SessionPlatform : public Engine::Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Sdk::Ar::ArSession* _session = nullptr;
    std::shared_ptr<Sdk::Ar::Cloud::CloudRecognition> _cloud;
    std::shared_ptr<Sdk::Ar::Cloud::CloudTargetFollower> _follower;
    // Hands the followed label's loss, if the frames shown bring it, to the cloud recognition manager.
    std::function<void()> _followCloud;
    bool _started = false;
    std::optional<std::uint64_t> _offered; // the index of the last frame offered to cloud recognition
};

} // namespace Ar::Session
