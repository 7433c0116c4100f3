/*
 * Makes one content bundle for each page whose name gives it the bundle loader's role. Clip codes
 * a short film about the page's first wine and returns its bytes, which Write builds into the
 * bundle and saves in the bundles folder. A failure on one page is remembered in the result while
 * the remaining pages are still tried.
 */
#include "tools/zev21-catalogue/PageBundles.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "app/ar/ImageTargets/TargetRole.h"
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"
#include "backend/catalogue/SampleBundle.h"
#include "backend/server/CatalogueFiles.h"
#include "tools/samplevideo/SampleVideo.h"

namespace Catalogue {

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The estate presenting itself, short and silent; empty when it could not be coded.
std::string Clip(const Backend::SampleWine& wine, const fs::path& out) {
    Tools::SampleVideo::SampleVideoSpec spec{wine.domaineLibelle, wine.appellation, wine.couleur};
    spec.width = 640;
    spec.height = 360;
    spec.seconds = 4;
    spec.withSound = false;
    // The name is fixed, so two runs must not share an output folder. The bytes are read back
    // before the file is removed.
    const fs::path path = out / "clip.mp4.part";
    auto written = Tools::SampleVideo::SampleVideo::Write(spec, path.string());
    std::string clip = written ? ReadAll(path) : std::string();
    if (!written) std::cerr << "zev21-catalogue: " << written.ErrorText() << "\n";
    std::error_code removed;
    fs::remove(path, removed);
    return clip;
}

} // namespace

bool PageBundles::Write(const CatalogueEdition& edition, const fs::path& out) {
    const fs::path folder = out / Backend::CatalogueFiles::BundlesFolder;
    fs::create_directories(folder);
    bool ok = true;
    for (const auto& page : edition.pages) {
        if (TargetRoleFor(ImageTargetType::AssetBundle, page.name) != TargetRole::AssetBundleLoader ||
            page.panels.empty())
            continue;
        const auto& wine = *page.panels.front().wine;
        const std::string name = ArContent::AssetBundleLoaderHandler::BundleNameOf(page.name);
        const std::string clip = Clip(wine, out);
        auto bundle = Backend::SampleBundle::Build(name, wine.ean, clip);
        // Without a clip no bundle is written, even if it could be built. Clip prints its own
        // coding error, so only the build error is printed here.
        if (!bundle || clip.empty()) {
            if (!bundle) std::cerr << "zev21-catalogue: " << bundle.ErrorText() << "\n";
            ok = false;
            continue;
        }
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        file << *bundle;
        // Flushing comes before `&& ok` so that it still runs after an earlier failure, and a full
        // disk shows here.
        ok = file.flush() && ok;
    }
    return ok;
}

} // namespace Catalogue
