#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/camera/CameraSource.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Sdk::Ar {

// Opens the camera a command line names:
//   /dev/videoN            a V4L2 device
//   file:PATH              a video file, or a folder of pictures
//   virtual:[PATH][?k=v&…] the virtual camera over a picture, or every picture of a folder in turn (the
//                          default pictures without a path); the keys are those of VirtualShot (distance,
//                          tilt, pan, turn, blur, light, noise, jpeg, hidden) for a still shot instead of
//                          the tour, and width (metres), curvature (metres), background (a picture), fps,
//                          seconds (each picture's time in a folder, 12 by default)
//   "" or default          the first device camera when there is one, else the virtual camera
class CameraOpener {
public:
    static Engine::Result<std::unique_ptr<CameraSource>> Open(const std::string& source,
                                                              const std::filesystem::path& defaultPictures);
};

} // namespace Sdk::Ar
