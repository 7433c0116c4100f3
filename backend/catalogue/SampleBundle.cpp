#include "backend/catalogue/SampleBundle.h"

#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/GltfWriter.h"

#include "engine/render/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <vector>

namespace Backend {

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Bundles::GltfWriter;

constexpr int Sides = 48;

// A surface of revolution about y through the profile's (radius, height) points, with normals from the
// profile's slope; u goes round, v along the profile.
Mesh Lathe(const std::vector<Vector2>& profile) {
    Mesh mesh;
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        const Vector2 a = profile[static_cast<std::size_t>(std::max(r - 1, 0))];
        const Vector2 b = profile[static_cast<std::size_t>(std::min(r + 1, rows - 1))];
        // The outward normal of the profile at this row, in the (radius, height) plane.
        float nr = b.y - a.y, ny = a.x - b.x;
        const float length = std::hypot(nr, ny);
        if (length > 0) nr /= length, ny /= length;
        for (int s = 0; s <= Sides; ++s) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / Sides;
            const float c = std::cos(angle), sn = std::sin(angle);
            const Vector2 p = profile[static_cast<std::size_t>(r)];
            mesh.positions.push_back({p.x * c, p.y, p.x * sn});
            mesh.normals.push_back({nr * c, ny, nr * sn});
            mesh.uvs.push_back(
                {static_cast<float>(s) / Sides, static_cast<float>(r) / static_cast<float>(rows - 1)});
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < Sides; ++s) {
            const auto i = static_cast<std::uint32_t>(r * (Sides + 1) + s), j = i + Sides + 1;
            for (std::uint32_t k : {i, j, i + 1, i + 1, j, j + 1}) mesh.indices.push_back(k);
        }
    return mesh;
}

// A bottle of Bordeaux shape, 31 cm tall, in metres: the glass, the wine inside, the label and the capsule.
std::vector<GltfWriter::Part> Bottle() {
    const std::vector<Vector2> glass = {
        {0.0f, 0.0f},    {0.034f, 0.0f},   {0.0375f, 0.006f}, {0.0375f, 0.20f}, {0.034f, 0.225f},
        {0.02f, 0.245f}, {0.0135f, 0.26f}, {0.0135f, 0.305f}, {0.0155f, 0.31f}, {0.0f, 0.31f}};
    const std::vector<Vector2> wine = {
        {0.0f, 0.008f}, {0.0355f, 0.008f}, {0.0355f, 0.20f}, {0.032f, 0.222f}, {0.0f, 0.222f}};
    const std::vector<Vector2> label = {{0.0379f, 0.05f}, {0.0379f, 0.15f}};
    const std::vector<Vector2> capsule = {
        {0.0138f, 0.262f}, {0.0138f, 0.307f}, {0.0158f, 0.3105f}, {0.0f, 0.3105f}};
    return {
        {"Wine", Lathe(wine), "Vin", Color(0.32f, 0.03f, 0.09f, 1), 0, 0.3f},
        {"Glass", Lathe(glass), "Verre", Color(0.16f, 0.32f, 0.18f, 0.35f), 0, 0.08f},
        {"Label", Lathe(label), "Etiquette", Color(0.96f, 0.93f, 0.86f, 1), 0, 0.85f},
        {"Capsule", Lathe(capsule), "Capsule", Color(0.43f, 0.10f, 0.21f, 1), 0.6f, 0.35f},
    };
}

void Put(std::vector<std::uint8_t>& rgba, int width, int x, int y, Color c) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = static_cast<std::uint8_t>(c.r * 255), rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255);
    rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255), rgba[i + 3] = static_cast<std::uint8_t>(c.a * 255);
}

// The cue: a burgundy pill with a white ring and dot, the mark of a touch.
std::string CuePicture() {
    constexpr int W = 256, H = 96;
    std::vector<std::uint8_t> rgba(W * H * 4, 0);
    const Color burgundy(0x6D / 255.0f, 0x1A / 255.0f, 0x36 / 255.0f), white = Color::White();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float cy = H / 2.0f, r = H / 2.0f - 2;
            const float cx = std::clamp(static_cast<float>(x), cy, W - cy);
            if (std::hypot(x - cx, y - cy) > r) continue;
            const float d = std::hypot(x - 48.0f, y - cy);
            Put(rgba, W, x, y, d < 10 || (d > 22 && d < 28) ? white : burgundy);
            // Three bars to the right of the ring, standing for the words of the cue.
            if (x > 92 && x < 228 && ((y > 30 && y < 40) || (y > 56 && y < 66 && x < 190)))
                Put(rgba, W, x, y, white);
        }
    return Engine::Render::PngWriter::Encode(W, H, rgba);
}

// The screen's still picture until its video plays: a gold frame on charcoal with a play triangle.
std::string ScreenPicture() {
    constexpr int W = 320, H = 180;
    std::vector<std::uint8_t> rgba(W * H * 4, 0);
    const Color charcoal(0x2B / 255.0f, 0x2B / 255.0f, 0x2B / 255.0f),
        gold(0xC9 / 255.0f, 0xA2 / 255.0f, 0x27 / 255.0f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool frame = x < 6 || y < 6 || x >= W - 6 || y >= H - 6;
            // A triangle pointing right: its height shrinks towards its tip.
            const bool play =
                x > 140 && x < 190 && static_cast<float>(std::abs(y - H / 2)) < (190 - x) * 0.6f;
            Put(rgba, W, x, y, frame || play ? gold : charcoal);
        }
    return Engine::Render::PngWriter::Encode(W, H, rgba);
}

// The play symbol over a paused screen: a gold disc with a charcoal triangle, clear around the disc.
std::string PlayPicture() {
    constexpr int S = 128;
    std::vector<std::uint8_t> rgba(S * S * 4, 0);
    const Color charcoal(0x2B / 255.0f, 0x2B / 255.0f, 0x2B / 255.0f),
        gold(0xC9 / 255.0f, 0xA2 / 255.0f, 0x27 / 255.0f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            if (std::hypot(x - S / 2.0f, y - S / 2.0f) > S / 2.0f - 1) continue;
            const bool play = x > 48 && x < 92 && static_cast<float>(std::abs(y - S / 2)) < (92 - x) * 0.6f;
            Put(rgba, S, x, y, play ? charcoal : gold);
        }
    return Engine::Render::PngWriter::Encode(S, S, rgba);
}

} // namespace

Engine::Result<std::map<std::string, std::string>>
SampleBundle::Files(const std::string& bundleName, const std::string& wineEan, const std::string& clip) {
    auto bottle = GltfWriter::WriteGlb(Bottle());
    if (!bottle) return std::move(bottle).TakeError();
    std::map<std::string, std::string> files;
    files["models/bottle.glb"] = std::move(bottle).Value();
    files["textures/cue.png"] = CuePicture();
    files["textures/screen.png"] = ScreenPicture();
    files["textures/play.png"] = PlayPicture();
    if (!clip.empty()) files["videos/presentation.mp4"] = clip;
    // Laid out on a sheet 0.7 wide and 1 high, centred: the screen at its top, the bottle standing up left
    // of the middle (the 31 cm model, a third of the page's height, turned to stand out of the page along
    // -z), the cue beside the bottle. A page target's unit is the page's width (its A4 height 1.414)
    // and page content is placed at a tenth of its size, so "Contenu" scales the sheet by 10 / 0.7071: the
    // sheet's height of 1 becomes the page's 1.414.
    files["manifest.json"] =
        fmt::format(R"({{
  "format": 1,
  "name": "{0}",
  "main": "Page",
  "models": {{"bottle": "models/bottle.glb"}},
  "textures": {{"cue": "textures/cue.png", "screen": "textures/screen.png", "play": "textures/play.png"}},
  "videos": {{{2}}},
  "templates": [{{
    "name": "Page",
    "children": [{{"name": "Contenu", "scale": [14.142, 14.142, 14.142], "children": [
      {{"name": "SM_{1}_bouteille", "model": "bottle", "position": [-0.1, -0.2, 0], "rotation": [-90, 0, 0],
        "components": [{{"type": "Spin", "axis": [0, 1, 0], "degreesPerSecond": 40}},
                       {{"type": "BoxCollider", "center": [0, 0.155, 0], "size": [0.08, 0.31, 0.08]}}]}},
      {{"name": "Ecran", "position": [0, 0.24, 0],
        "components": [{{"type": "Quad", "width": 0.48, "height": 0.27,
                        "material": {{"shader": "UnlitTexture", "texture": "screen", "video": "presentation"}}}},
                       {{"type": "BoxCollider", "size": [0.48, 0.27, 0.01]}}],
        "children": [{{"name": "PlayButton", "position": [0, 0, -0.003],
          "components": [{{"type": "Quad", "width": 0.08, "height": 0.08,
                          "material": {{"shader": "UnlitTexture", "texture": "play"}}}}]}}]}},
      {{"name": "Indice", "position": [0.13, -0.22, 0],
        "components": [{{"type": "Quad", "width": 0.24, "height": 0.09,
                        "material": {{"shader": "UnlitTexture", "texture": "cue"}}}}]}}
    ]}}]
  }}]
}}
)",
                    bundleName, wineEan, clip.empty() ? "" : R"("presentation": "videos/presentation.mp4")");
    return files;
}

Engine::Result<std::string> SampleBundle::Build(const std::string& bundleName, const std::string& wineEan,
                                                const std::string& clip) {
    auto files = Files(bundleName, wineEan, clip);
    if (!files) return std::move(files).TakeError();
    Engine::Bundles::BundleWriter writer;
    writer.Add("manifest.json", (*files)["manifest.json"]);
    for (auto& [path, bytes] : *files)
        if (path != "manifest.json") writer.Add(path, std::move(bytes));
    return writer.Finish();
}

} // namespace Backend
