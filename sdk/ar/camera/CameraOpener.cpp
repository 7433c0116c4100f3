/*
 * Picks the camera source from the form of a string and opens it. Device and file sources go
 * straight to their classes, while the virtual camera first has its option string parsed, its
 * pictures loaded and its path of shots chosen. Failures travel back as results with the reason,
 * except that a default device that does not open gives way to the virtual camera.
 */
#include "sdk/ar/camera/CameraOpener.h"

#include "sdk/ar/camera/DeviceCamera.h"
#include "sdk/ar/camera/ImageFolderCamera.h"
#include "sdk/ar/camera/VideoFileCamera.h"
#include "sdk/ar/camera/VirtualCamera.h"

#include <charconv>
#include <cmath>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {

constexpr double SecondsPerPicture = 12;

// OpenCV decodes to blue-first pixels, so they are swapped here to red-first for the virtual
// camera's pictures and background.
Engine::Result<cv::Mat> ReadRgb(const std::filesystem::path& file) {
    const cv::Mat bgr = cv::imread(file.string(), cv::IMREAD_COLOR);
    if (bgr.empty()) return Engine::Fail("{}: not a picture that can be read", file.string());
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    return rgb;
}

// A folder is opened as an ImageFolderCamera just for its filtered, sorted and non-empty file
// list; a single file is taken as it is. One unreadable picture fails the whole list, and all
// pictures share the same width and curvature.
Engine::Result<std::vector<VirtualPicture>> Pictures(const std::filesystem::path& path, double width,
                                                     double curvature) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        auto folder = ImageFolderCamera::Open(path);
        if (!folder) return std::move(folder).TakeError();
        files = (*folder)->Files();
    } else {
        files.push_back(path);
    }
    std::vector<VirtualPicture> pictures;
    for (const auto& file : files) {
        auto rgb = ReadRgb(file);
        if (!rgb) return std::move(rgb).TakeError();
        pictures.push_back({std::move(*rgb), width, curvature});
    }
    return pictures;
}

// Splits the text at the first '?' into a path and options. Numeric options are collected in a map
// and removed as they are used, so that what remains at each stage shows which kind of setting was
// given.
Engine::Result<std::unique_ptr<CameraSource>> OpenVirtual(std::string_view rest,
                                                          const std::filesystem::path& defaultPictures) {
    const std::size_t query = rest.find('?');
    std::filesystem::path path(std::string(rest.substr(0, query)));
    if (path.empty()) path = defaultPictures;
    std::map<std::string, double> numbers;
    std::string background;
    if (query != std::string_view::npos) {
        std::string_view options = rest.substr(query + 1);
        // Each turn cuts one item off at the next '&', so a background path cannot contain that
        // character. A repeated key keeps its last value, and a trailing '&' is harmless because
        // nothing is left to parse.
        while (!options.empty()) {
            const std::size_t amp = options.find('&');
            const std::string_view item = options.substr(0, amp);
            options = amp == std::string_view::npos ? std::string_view{} : options.substr(amp + 1);
            const std::size_t eq = item.find('=');
            const std::string key(item.substr(0, eq));
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
            if (key == "background") {
                background = value;
                continue;
            }
            double number = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), number);
            // The whole value must be a finite number: "12x" stops the parser before the end, and
            // "inf" parses but is refused here.
            if (eq == std::string_view::npos || parsed.ec != std::errc() ||
                parsed.ptr != value.data() + value.size() || !std::isfinite(number))
                return Engine::Fail("virtual camera: \"{}\" needs a number", key);
            numbers[key] = number;
        }
    }
    // Removing the key is what lets the checks below tell used settings from the rest.
    auto take = [&numbers](const char* key, double fallback) {
        const auto it = numbers.find(key);
        if (it == numbers.end()) return fallback;
        const double v = it->second;
        numbers.erase(it);
        return v;
    };
    auto pictures = Pictures(path, take("width", 0.21), take("curvature", 0));
    if (!pictures) return std::move(pictures).Context("virtual camera").TakeError();
    VirtualCamera::Options options;
    options.fps = take("fps", 30);
    options.secondsPerPicture = take("seconds", SecondsPerPicture);
    if (!background.empty()) {
        auto photo = ReadRgb(background);
        if (!photo) return std::move(photo).Context("virtual camera").TakeError();
        options.surroundings.background = std::move(*photo);
    }
    VirtualPath shots = VirtualPath::Tour(options.secondsPerPicture);
    // Width, curvature, fps and seconds are gone by now, so any key left asks for a still shot:
    // "fps=15" alone keeps the tour, "fps=15&tilt=20" gives a still one. Shot settings not named
    // take the fallbacks below.
    if (!numbers.empty()) {
        VirtualShot shot;
        shot.distance = take("distance", shot.distance);
        shot.tilt = take("tilt", 0), shot.pan = take("pan", 0), shot.turn = take("turn", 0);
        shot.blur = take("blur", 0), shot.light = take("light", 1), shot.noise = take("noise", 0);
        shot.jpegQuality = static_cast<int>(take("jpeg", 0)), shot.hidden = take("hidden", 0);
        // Every known key has been taken, so a leftover is a misspelt or unsupported one; the
        // first in alphabetical order is reported.
        if (!numbers.empty())
            return Engine::Fail("virtual camera: unknown setting \"{}\"", numbers.begin()->first);
        shots = VirtualPath::Still(shot);
    }
    return std::unique_ptr<CameraSource>(
        std::make_unique<VirtualCamera>(std::move(*pictures), std::move(shots), std::move(options)));
}

} // namespace

Engine::Result<std::unique_ptr<CameraSource>>
CameraOpener::Open(const std::string& source, const std::filesystem::path& defaultPictures) {
    if (source.empty() || source == "default") {
        std::error_code error;
        // A device that exists but cannot be opened is passed over without an error here, unlike
        // one named explicitly below.
        if (std::filesystem::exists("/dev/video0", error))
            if (auto device = DeviceCamera::Open("/dev/video0"))
                return std::unique_ptr<CameraSource>(std::move(*device));
        return OpenVirtual("", defaultPictures);
    }
    if (source.starts_with("/dev/")) {
        auto device = DeviceCamera::Open(source);
        if (!device) return std::move(device).TakeError();
        return std::unique_ptr<CameraSource>(std::move(*device));
    }
    // The path after the five characters of the prefix decides the source: a folder becomes a
    // picture sequence, anything else is tried as a video, whose Open reports a missing file.
    if (source.starts_with("file:")) {
        const std::filesystem::path path = source.substr(5);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            auto folder = ImageFolderCamera::Open(path);
            if (!folder) return std::move(folder).TakeError();
            return std::unique_ptr<CameraSource>(std::move(*folder));
        }
        auto video = VideoFileCamera::Open(path.string());
        if (!video) return std::move(video).TakeError();
        return std::unique_ptr<CameraSource>(std::move(*video));
    }
    if (source.starts_with("virtual:"))
        return OpenVirtual(std::string_view(source).substr(8), defaultPictures);
    return Engine::Fail("\"{}\" names no camera (/dev/videoN, file:PATH or virtual:[PATH])", source);
}

} // namespace Sdk::Ar
