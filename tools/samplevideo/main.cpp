// Writes one sample video, as the local backend makes them when it seeds its catalogue.
#include "tools/samplevideo/SampleVideo.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Writes a sample wine video: a turning bottle with the estate's name (H.264 in MP4)"};
    Tools::SampleVideo::SampleVideoSpec spec;
    std::string path;
    app.add_option("output", path, "The MP4 file to write")->required();
    app.add_option("--estate", spec.estate, "The estate's name")->default_val("Château de la Foire");
    app.add_option("--subtitle", spec.subtitle, "The second line")->default_val("Bordeaux Supérieur");
    app.add_option("--colour", spec.colour, "Rouge, Blanc or Rosé")->default_val("Rouge");
    app.add_option("--width", spec.width, "Even width in pixels")->default_val(854);
    app.add_option("--height", spec.height, "Even height in pixels")->default_val(480);
    app.add_option("--fps", spec.framesPerSecond)->default_val(25);
    app.add_option("--seconds", spec.seconds)->default_val(3.0);
    app.add_option("--pictures", spec.pictures,
                   "Pictures of --width x --height shown one a frame instead of the bottle (no sound)");
    CLI11_PARSE(app, argc, argv);
    if (!spec.pictures.empty()) {
        spec.withSound = false;
        spec.seconds = static_cast<double>(spec.pictures.size()) / spec.framesPerSecond;
    }
    if (auto written = Tools::SampleVideo::SampleVideo::Write(spec, path); !written) {
        std::cerr << written.ErrorText() << "\n";
        return 1;
    }
    return 0;
}
