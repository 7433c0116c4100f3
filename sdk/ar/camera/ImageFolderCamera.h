#pragma once
#include "sdk/ar/camera/CameraSource.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Sdk::Ar {

// The pictures of a folder (PNG, JPEG, BMP), in name order, over and over, at a steady frame rate. A picture
// that cannot be read is an error for its grab; the next grab goes on with the next picture.
class ImageFolderCamera : public CameraSource {
public:
    static Engine::Result<std::unique_ptr<ImageFolderCamera>> Open(const std::filesystem::path& folder,
                                                                   double fps = 30, double fieldOfView = 60);

    std::string Describe() const override { return "pictures of " + _folder.string(); }
    Engine::Result<CameraFrame> Grab() override;
    double FramesPerSecond() const override { return _fps; }
    const std::vector<std::filesystem::path>& Files() const { return _files; }

private:
    ImageFolderCamera(std::filesystem::path folder, std::vector<std::filesystem::path> files, double fps,
                      double fieldOfView);

    std::filesystem::path _folder;
    std::vector<std::filesystem::path> _files;
    double _fps;
    double _fieldOfView;
    std::uint64_t _frames = 0;
};

} // namespace Sdk::Ar
