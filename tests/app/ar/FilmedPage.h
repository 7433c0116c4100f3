/*
 * Builds a camera object whose AR session films a still picture file instead of a real device.
 */
#pragma once
#include "engine/core/Scene.h"
#include "engine/render/CameraBackground.h"
#include "engine/scene3d/CameraLens.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/camera/VirtualCamera.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace Testing {

// The AR camera of `scene` with its session filming a printed page picture straight on, from 35 cm.
inline Sdk::Ar::ArSession& FilmedPage(Engine::Scene& scene, const std::filesystem::path& picture) {
    Engine::SceneObject& camera = scene.CreateObject("AR Camera");
    camera.AddComponent<Engine::CameraBackground>();
    camera.AddComponent<Engine::CameraLens>();
    auto& session = camera.AddComponent<Sdk::Ar::ArSession>();
    cv::Mat rgb;
    // OpenCV loads pictures as BGR, while this picture is handed on as RGB. A file that cannot be
    // read gives an empty image, and cvtColor throws on it, so a wrong path stops the test here.
    cv::cvtColor(cv::imread(picture.string()), rgb, cv::COLOR_BGR2RGB);
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.35;
    session.SetCamera(std::make_unique<Sdk::Ar::VirtualCamera>(
        std::vector<Sdk::Ar::VirtualPicture>{{rgb, 0.21, 0}}, Sdk::Ar::VirtualPath::Still(shot),
        Sdk::Ar::VirtualCamera::Options{}));
    return session;
}

} // namespace Testing
