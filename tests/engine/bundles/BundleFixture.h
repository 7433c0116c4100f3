/*
 * Makes whole content bundles in memory, so that the bundle tests need no files on disk. QuadGlb
 * and Png produce good content through the engine's own writers, and HugePng and TruncatedGlb
 * damage that output at the byte level. Manifest writes the JSON that ties a model and a picture
 * to templates. GoodFiles gathers the three under the paths the manifest names, and Pack turns
 * such a map into the bytes of one bundle. Tests change the map between those two calls to get a
 * faulty bundle. The functions are static and share no state.
 */
#pragma once
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/GltfWriter.h"

#include "engine/render/PngWriter.h"

#include <map>
#include <string>

namespace Testing {

// Small bundles made in the test: a one-quad model, a picture, and a manifest that uses them.
struct BundleFixture {
    static std::string QuadGlb(float alpha = 1) {
        // The material name "Verre" has to match the key under "materials" in Manifest, or the
        // roughness change there would find nothing to apply to.
        Engine::Bundles::GltfWriter::Part part{"Quad",  *Engine::Mesh::Quad(0.2f, 0.1f),
                                               "Verre", Engine::Color(0.2f, 0.4f, 0.2f, alpha),
                                               0,       0.1f};
        // One normal for each position, all facing -z, because the two arrays are read in
        // parallel.
        part.mesh.normals.assign(part.mesh.positions.size(), {0, 0, -1});
        return Engine::Bundles::GltfWriter::WriteGlb({part}).Value();
    }
    static std::string Png(int width = 2, int height = 2) {
        // Four bytes a pixel, all of the same value: the default 2 by 2 picture takes 16 bytes.
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0x7f);
        return Engine::Render::PngWriter::Encode(width, height, rgba);
    }
    // A PNG whose header claims a size no phone should hold.
    static std::string HugePng() {
        std::string png = Png(1, 1);
        const unsigned char side[4] = {0x00, 0x00, 0x75, 0x30}; // 30000, big-endian
        // A PNG starts with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so
        // the width is at offset 16 and the height at 20. The pixel data stays that of a 1 by 1
        // picture.
        png.replace(16, 4, reinterpret_cast<const char*>(side), 4);
        png.replace(20, 4, reinterpret_cast<const char*>(side), 4);
        return png;
    }
    // The model with its binary chunk cut short: its accessors point past the end of their buffer.
    static std::string TruncatedGlb() {
        const std::string glb = QuadGlb();
        // The lengths written in the GLB header stay as they were, so they now promise 40 bytes
        // more than there are.
        return glb.substr(0, glb.size() - 40);
    }
    // The paths are pasted into the JSON as they are, so a quote or backslash in one would change
    // the document. "Page" is listed second on purpose: a loader that took the first template
    // would return "Other".
    static std::string Manifest(const std::string& modelPath = "models/quad.glb",
                                const std::string& texturePath = "textures/pic.png") {
        return R"({"format": 1, "name": "ZEV21_test", "main": "Page",
          "models": {"quad": ")" +
               modelPath + R"("}, "textures": {"pic": ")" + texturePath + R"("},
          "templates": [{"name": "Other"}, {"name": "Page", "children": [
            {"name": "SM_3401234567890_x", "model": "quad", "position": [0.5, 0, 0],
             "materials": {"Verre": {"roughness": 0.9}},
             "components": [{"type": "Spin", "degreesPerSecond": 90},
                            {"type": "BoxCollider", "center": [0, 0.1, 0], "size": [0.2, 0.2, 0.2]}]},
            {"name": "Cue", "components": [{"type": "Quad", "width": 0.3, "height": 0.1,
              "material": {"texture": "pic", "video": "clip"}}]}]}]})";
    }
    static std::string Pack(const std::map<std::string, std::string>& files) {
        Engine::Bundles::BundleWriter writer;
        // The map iterates in path order and holds a path once, so the same files are added in the
        // same order every time.
        for (const auto& [path, bytes] : files) writer.Add(path, bytes);
        return writer.Finish().Value();
    }
    static std::map<std::string, std::string> GoodFiles() {
        return {{"manifest.json", Manifest()}, {"models/quad.glb", QuadGlb()}, {"textures/pic.png", Png()}};
    }
};

} // namespace Testing
