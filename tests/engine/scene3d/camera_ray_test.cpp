// A tap goes where the drawing put things: the ray through a screen point passes through what the camera
// drew there, with its field of view or with a real lens.
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraLens.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

struct RayCase {
    const char* name;
    std::optional<Engine::CameraLens::Intrinsics> lens;
    Engine::Vector2 view;
    Engine::Vector3 point; // in the camera's space
};

// Where a pinhole of these intrinsics puts `point` on a view of `view` pixels that the picture covers,
// centred, from the lower left.
Engine::Vector2 SeenAt(const Engine::CameraLens::Intrinsics& k, Engine::Vector2 view, Engine::Vector3 point) {
    const double u = k.fx * point.x / point.z + k.cx, fromTop = k.cy - k.fy * point.y / point.z;
    const double s = std::max(view.x / k.imageWidth, view.y / k.imageHeight);
    return {static_cast<float>((u - k.imageWidth / 2.0) * s + view.x / 2),
            static_cast<float>(view.y - ((fromTop - k.imageHeight / 2.0) * s + view.y / 2))};
}

// The same for a camera with a vertical field of view of `degrees`.
Engine::Vector2 SeenAt(float degrees, Engine::Vector2 view, Engine::Vector3 point) {
    const double f = view.y / 2 / std::tan(degrees * M_PI / 360);
    return {static_cast<float>(view.x / 2 + f * point.x / point.z),
            static_cast<float>(view.y / 2 + f * point.y / point.z)};
}

class CameraRayTest : public testing::TestWithParam<RayCase> {};

TEST_P(CameraRayTest, TheRayThroughWhereAPointIsDrawnPassesThroughIt) {
    const RayCase& c = GetParam();
    Testing::Harness harness;
    Engine::SceneObject& object = harness.EmptyScene().CreateObject("Camera");
    const Engine::Quaternion turn = Engine::Quaternion::Euler({20, -30, 0});
    const Engine::Vector3 at{0.5f, 1.2f, -2};
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetRotation(turn);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(50);
    Engine::Vector2 screen = SeenAt(50, c.view, c.point);
    if (c.lens) {
        object.AddComponent<Engine::CameraLens>().SetIntrinsics(*c.lens);
        screen = SeenAt(*c.lens, c.view, c.point);
    }
    const Engine::Ray ray = camera.ScreenPointToRay(screen, c.view);
    const Engine::Vector3 toPoint = turn.Rotate(c.point) + at - ray.origin;
    const Engine::Vector3 off = toPoint - ray.direction * Engine::Vector3::Dot(toPoint, ray.direction);
    EXPECT_LT(off.Length(), 1e-3f * toPoint.Length());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRayTest,
    testing::Values(RayCase{"FieldOfView", std::nullopt, {720, 1280}, {0.3f, -0.4f, 2}},
                    RayCase{"LensSameSize",
                            Engine::CameraLens::Intrinsics{500, 500, 320, 240, 640, 480},
                            {640, 480},
                            {0.1f, 0.05f, 0.4f}},
                    // A landscape picture on a portrait view: its sides are cropped.
                    RayCase{"LensCroppedSides",
                            Engine::CameraLens::Intrinsics{1100, 1100, 640, 360, 1280, 720},
                            {720, 1280},
                            {-0.02f, 0.08f, 0.35f}},
                    RayCase{"LensOffCentre",
                            Engine::CameraLens::Intrinsics{480, 520, 300, 270, 640, 480},
                            {1080, 1920},
                            {0.05f, -0.1f, 0.5f}}),
    [](const testing::TestParamInfo<RayCase>& param) { return std::string(param.param.name); });

} // namespace
