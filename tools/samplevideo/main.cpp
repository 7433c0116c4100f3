// Writes one sample video, as the local backend makes them when it seeds its catalogue; or a short screen
// recording from pictures (a tour's screenshots), one a frame.
#include "engine/image/ImageDecoder.h"
#include "tools/samplevideo/SampleVideo.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Writes a sample wine video: a turning bottle with the estate's name (H.264 in MP4)"};
    Tools::SampleVideo::SampleVideoSpec spec;
    std::string path;
    std::vector<std::string> pictures;
    app.add_option("output", path, "The MP4 file to write")->required();
    app.add_option("--estate", spec.estate, "The estate's name")->default_val("Château de la Foire");
    app.add_option("--subtitle", spec.subtitle, "The second line")->default_val("Bordeaux Supérieur");
    app.add_option("--colour", spec.colour, "Rouge, Blanc or Rosé")->default_val("Rouge");
    app.add_option("--width", spec.width, "Even width in pixels")->default_val(854);
    app.add_option("--height", spec.height, "Even height in pixels")->default_val(480);
    app.add_option("--fps", spec.framesPerSecond)->default_val(25);
    app.add_option("--seconds", spec.seconds)->default_val(3.0);
    app.add_option(
        "--pictures", pictures,
        "PNG or JPEG pictures of --width x --height shown one a frame instead of the bottle (no sound)");
    CLI11_PARSE(app, argc, argv);
    if (!pictures.empty()) {
        spec.withSound = false;
        spec.seconds = static_cast<double>(pictures.size()) / spec.framesPerSecond;
        // A picture that cannot be read leaves no pixels, which the writer refuses as a wrong size.
        spec.pictures = [&pictures](int index, int, std::vector<std::uint8_t>& rgb) {
            rgb.clear();
            const std::string& file = pictures[static_cast<std::size_t>(index)];
            auto decoded = Engine::ImageDecoder::DecodeFile(file, {0, 0, Engine::TexturePixels::Kept});
            if (!decoded) {
                std::cerr << file << ": " << decoded.ErrorText() << "\n";
                return;
            }
            auto rgba = (*decoded)->Pixels();
            for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
                rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        };
    }
    if (auto written = Tools::SampleVideo::SampleVideo::Write(spec, path); !written) {
        std::cerr << written.ErrorText() << "\n";
        return 1;
    }
    return 0;
}
