// zev21-dataset: builds an image-target dataset from pictures, and shows what it finds in others.
#include "sdk/ar/targets/DataSet.h"
#include "tools/zev21-dataset/CataloguePages.h"
#include "tools/zev21-dataset/DataSetTool.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

// Runs one of three subcommands: `build` trains and saves a dataset, `find` loads one and searches
// pictures with it, `pages` draws the sample pages that `build` can take as input. The option
// variables are shared, `pictures` by build and find and `out` by build and pages, which works
// because one run has a single subcommand. Failures go to the error stream and give exit status 1.
int main(int argc, char** argv) {
    CLI::App app{"Builds image-target datasets (NAME.xml + NAME.dat) and checks them on pictures"};
    app.require_subcommand(1);
    std::vector<std::string> pictures;
    std::string out, name, kind = "page";
    double width = Tools::CataloguePages::PrintedWidth;
    bool json = false;
    // 40 pages of 8 tiles use the 320 photograph tiles exactly once.
    int count = 40;

    auto* build = app.add_subcommand("build", "make the dataset NAME from PICTURE..., one target each");
    build->add_option("PICTURE", pictures)->required();
    build->add_option("--out", out, "the dataset's path without extension")->required();
    build->add_option("--width", width, "printed width of the targets in metres")->check(CLI::PositiveNumber);
    build->add_option("--kind", kind, "page, cover, label or picture")
        ->check(CLI::IsMember({"page", "cover", "label", "picture"}));

    auto* find =
        app.add_subcommand("find", "print the targets of NAME found in each IMAGE, with their corners");
    find->add_option("NAME", name, "the dataset's path without extension")->required();
    find->add_option("IMAGE", pictures)->required();
    find->add_flag("--json", json, "print JSON for tools");

    auto* pages = app.add_subcommand("pages", "draw the sample catalogue's pages as PNG pictures into --out");
    pages->add_option("--out", out, "folder")->required();
    pages->add_option("--count", count, "how many pages")->check(CLI::Range(1, 130));
    // Returns from main by itself after a wrong command line or a request for help, so the code
    // below sees checked values only.
    CLI11_PARSE(app, argc, argv);

    if (build->parsed()) {
        // Dereferenced without a test because IsMember lets only the four listed kinds through and
        // the default is one of them. A kind added to that list must be known to
        // TargetKindFromName as well.
        auto dataSet = Tools::DataSetTool::Build(pictures, width, *Sdk::Ar::TargetKindFromName(kind));
        if (!dataSet) {
            std::cerr << "zev21-dataset: " << dataSet.ErrorText() << "\n";
            return 1;
        }
        if (auto saved = dataSet->Save(out); !saved) {
            std::cerr << "zev21-dataset: " << saved.ErrorText() << "\n";
            return 1;
        }
        std::cout << "zev21-dataset: wrote " << out << ".xml and " << out << ".dat ("
                  << dataSet->Targets().size() << " target(s))\n";
        return 0;
    }
    if (find->parsed()) {
        auto dataSet = Sdk::Ar::DataSet::Load(name);
        if (!dataSet) {
            std::cerr << "zev21-dataset: " << dataSet.ErrorText() << "\n";
            return 1;
        }
        const auto results = Tools::DataSetTool::Find(*dataSet, pictures);
        std::cout << (json ? Tools::DataSetTool::Json(results) : Tools::DataSetTool::Text(results));
        // The results are printed in full first; one unreadable picture then makes the exit status
        // 1, while a picture without any target still counts as success.
        for (const auto& r : results)
            if (!r.error.empty()) return 1;
        return 0;
    }
    // Only `pages` gets here, as the other two have returned. The error code keeps
    // create_directories from throwing; if the folder could not be made, writing the first page
    // fails and is reported there.
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (int number = 1; number <= count; ++number) {
        cv::Mat bgr;
        // Page draws in RGB and imwrite expects BGR; without the swap red and blue would change
        // places in the files.
        cv::cvtColor(Tools::CataloguePages::Page(number), bgr, cv::COLOR_RGB2BGR);
        const auto file = std::filesystem::path(out) / (Tools::CataloguePages::TargetName(number) + ".png");
        if (!cv::imwrite(file.string(), bgr)) {
            std::cerr << "zev21-dataset: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    std::cout << "zev21-dataset: wrote " << count << " page(s) into " << out << "\n";
    return 0;
}
