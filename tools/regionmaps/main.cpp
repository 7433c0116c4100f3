// Draws the wine sheet's region maps: one PNG a region and the index the app reads (regions.json).
#include "engine/json/JsonWriter.h"
#include "engine/render/PngWriter.h"
#include "tools/regionmaps/RegionMap.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Draws the region maps of the wine sheet"};
    std::string folder;
    int side = 512;
    app.add_option("folder", folder, "Where the maps go (assets/regions)")->required();
    app.add_option("--side", side, "Pixels across")->default_val(512);
    CLI11_PARSE(app, argc, argv);
    // Missing parent folders are made too, and a folder that exists already is no error.
    std::filesystem::create_directories(folder);
    // The index is gathered in memory and written after the last map, so a run that stops at a
    // failed PNG keeps the maps drawn before it but writes no index.
    Engine::Json::JsonWriter index;
    index.BeginArray();
    for (const auto& region : Tools::RegionMaps::RegionMap::Regions()) {
        const auto pixels = Tools::RegionMaps::RegionMap::Draw(region, side);
        if (!Engine::Render::PngWriter::Write((std::filesystem::path(folder) / region.file).string(), side,
                                              side, {pixels.begin(), pixels.end()}))
            return 1;
        // The file name goes in without the folder, so the index finds its maps beside itself
        // wherever the folder is moved.
        index.BeginObject().Key("regionName").String(region.name).Key("file").String(region.file).EndObject();
    }
    index.EndArray();
    std::ofstream(std::filesystem::path(folder) / "regions.json") << index.Take() << "\n";
    std::cout << "wrote " << Tools::RegionMaps::RegionMap::Regions().size() << " maps into " << folder
              << "\n";
    return 0;
}
