// zev21-page-screenshot: shows a catalogue page's AR content as the AR view would over the tracked page,
// without a camera: the page stands still at the origin, its target is found, and the frame is written.
//   zev21-page-screenshot OUT.png [--page NAME] [--bundle FILE] [--description FILE] [--picture FILE]
//                         [--page-picture FILE] [--film DATASET.xml [--tilt DEGREES]]
//                         [--seconds S] [--tap X,Y --tap-out OUT2.png] [--record FILE.mp4 --record-seconds S]
//                         [--width W --height H]
// A page whose name holds "p01" shows its content bundle (default: the sample content, its video made
// here); any other page shows the wine panels its scene description gives it (default: the sample
// catalogue's description, pages "page02" to "page24"). --tap taps the window point (pixels from the top
// left) after the first picture, writes the second picture and prints what the scanner was handed.
// --record then codes the view for a few seconds into an MP4 (15 pictures a second), the tap given again
// halfway through. --film films the page picture with the AR session's virtual camera and tracks it with
// the dataset's targets: the camera picture fills the view and the content stands on the page where the
// tracker sees it, the page's top turned --tilt degrees away.
#include "engine/strings/Culture.h"
#include "tools/page-screenshot/PageStage.h"
#include "tools/samplevideo/SampleVideo.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App cli{"Draws a catalogue page's AR content off-screen"};
    Tools::PageScreenshot::PageStage::Options options;
    std::string out, tapText, tapOut, record;
    double seconds = 1.5, recordSeconds = 4;
    cli.add_option("OUT", out, "PNG to write")->required();
    cli.add_option("--page", options.page, "The page target's name");
    cli.add_option("--bundle", options.bundleFile,
                   "Content bundle of a p01 page (default: the sample content)");
    cli.add_option("--description", options.descriptionFile, "Scene description (default: the sample's)");
    cli.add_option("--picture", options.pictureFile,
                   "Picture behind the content, as the camera shows the page");
    cli.add_option("--page-picture", options.pagePictureFile,
                   "Picture printed on the page (a page of the drawn catalogue)");
    cli.add_option("--film", options.filmedDataSet, "Dataset (.xml) to film and track the page picture with");
    cli.add_option("--tilt", options.filmedTilt, "Tilt of the filmed page, in degrees");
    cli.add_option("--seconds", seconds, "Time the content runs before the picture");
    cli.add_option("--tap", tapText, "Window point to tap after the picture, \"X,Y\"");
    cli.add_option("--tap-out", tapOut, "PNG to write after the tap");
    cli.add_option("--record", record, "MP4 to code the view into after the pictures");
    cli.add_option("--record-seconds", recordSeconds, "Length of the recording");
    cli.add_option("--width", options.width);
    cli.add_option("--height", options.height);
    CLI11_PARSE(cli, argc, argv);
    Engine::Strings::Culture::SetCurrent(Engine::Strings::Culture::French());

    auto stage = Tools::PageScreenshot::PageStage::Create(options);
    if (!stage) return 1;
    if (!stage->Find()) {
        std::cerr << "the page " << options.page << " was not found in the filmed picture\n";
        return 1;
    }
    stage->Run(seconds);
    if (!stage->Save(out)) return 1;
    std::cout << fmt::format("{}: page {} at {} x {}\n", out, options.page, options.width, options.height);
    if (tapText.empty()) return 0;
    float x = 0, y = 0;
    if (std::sscanf(tapText.c_str(), "%f,%f", &x, &y) != 2) {
        std::cerr << "--tap takes X,Y\n";
        return 1;
    }
    stage->Tap({x, y});
    stage->Run(0.5);
    if (!tapOut.empty() && !stage->Save(tapOut)) return 1;
    if (record.empty()) return 0;
    Tools::SampleVideo::SampleVideoSpec spec;
    spec.width = options.width;
    spec.height = options.height;
    spec.framesPerSecond = 15;
    spec.seconds = recordSeconds;
    spec.withSound = false;
    spec.pictures = [&](int index, int count, std::vector<std::uint8_t>& rgb) {
        if (index == count / 2) stage->Tap({x, y});
        stage->Run(1.0 / 15);
        const std::vector<std::uint8_t> rgba = stage->Frame();
        rgb.resize(rgba.size() / 4 * 3);
        for (std::size_t p = 0, q = 0; p + 3 < rgba.size(); p += 4, q += 3)
            rgb[q] = rgba[p], rgb[q + 1] = rgba[p + 1], rgb[q + 2] = rgba[p + 2];
    };
    if (auto written = Tools::SampleVideo::SampleVideo::Write(spec, record); !written) {
        std::cerr << written.ErrorText() << "\n";
        return 1;
    }
    std::cout << record << ": " << recordSeconds << " s\n";
    return 0;
}
