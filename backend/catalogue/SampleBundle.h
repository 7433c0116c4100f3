#pragma once
#include "engine/core/Result.h"

#include <map>
#include <string>

namespace Backend {

// The sample content of the catalogue's first pages, made here rather than drawn by hand: a wine bottle in
// 3-D (glass, wine, label and capsule, as a glTF model) that turns, a video screen over the page, and a
// "tap me" cue, with the manifest that puts them in place. The bottle carries a collider named after a wine
// so that a tap on it opens that wine. With a clip (MP4 bytes), the screen plays it, and shows a play symbol
// while paused; without one it keeps its still picture.
class SampleBundle {
public:
    // The bundle's files by path inside it, the manifest among them.
    static Engine::Result<std::map<std::string, std::string>>
    Files(const std::string& bundleName, const std::string& wineEan, const std::string& clip = {});
    // The same files packed as a bundle.
    static Engine::Result<std::string> Build(const std::string& bundleName, const std::string& wineEan,
                                             const std::string& clip = {});
};

} // namespace Backend
