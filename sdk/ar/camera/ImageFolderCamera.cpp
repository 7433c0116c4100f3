/*
 * Plays a folder's pictures as an endless sequence of frames. Open lists and sorts the files once,
 * so pictures added later are not seen, while Grab reads the current file from disk each time. A
 * single counter gives the file, the index and the time of each frame.
 */
#include "sdk/ar/camera/ImageFolderCamera.h"

#include "engine/strings/Ascii.h"

#include <algorithm>
#include <opencv2/imgcodecs.hpp>

namespace Sdk::Ar {

namespace {
bool IsPicture(const std::filesystem::path& file) {
    const std::string ext = Engine::Strings::Ascii::ToLower(file.extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}
} // namespace

ImageFolderCamera::ImageFolderCamera(std::filesystem::path folder, std::vector<std::filesystem::path> files,
                                     double fps, double fieldOfView)
    : _folder(std::move(folder)), _files(std::move(files)), _fps(fps), _fieldOfView(fieldOfView) {}

Engine::Result<std::unique_ptr<ImageFolderCamera>>
ImageFolderCamera::Open(const std::filesystem::path& folder, double fps, double fieldOfView) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Engine::Fail("{}: no such folder", folder.string());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && IsPicture(entry.path())) files.push_back(entry.path());
    // Grab takes the index modulo the number of files, so the list must never be empty. A folder
    // that cannot be listed ends here too.
    if (files.empty()) return Engine::Fail("{}: no pictures in the folder", folder.string());
    // Directory order is unspecified. Names sort as text, so page10.png comes before page2.png.
    std::sort(files.begin(), files.end());
    if (!(fps > 0 && fps <= 1000)) fps = 30;
    return std::unique_ptr<ImageFolderCamera>(
        new ImageFolderCamera(folder, std::move(files), fps, fieldOfView));
}

Engine::Result<CameraFrame> ImageFolderCamera::Grab() {
    // Counted before reading, so an unreadable picture is passed over next time. With 3 files at
    // 30 fps, index 4 is the second file at about 0.133 s.
    const std::uint64_t index = _frames++;
    const auto& file = _files[index % _files.size()];
    const cv::Mat picture = cv::imread(file.string(), cv::IMREAD_COLOR);
    if (picture.empty()) return Engine::Fail("{}: not a picture that can be read", file.string());
    return std::move(CameraFrame::FromDecoded(
                         picture, static_cast<double>(index) / _fps, index,
                         CameraIntrinsics::FromFieldOfView(picture.cols, picture.rows, _fieldOfView)))
        .Context(file.string());
}

} // namespace Sdk::Ar
