// Each printed edition through the catalogue mode: identified from its cover's marker and from its cover
// picture, then every one of its pages filmed in turn and found under its own name.
#include "tests/app/ar/CatalogueFlowFixture.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

class CataloguePagesTest : public Testing::CatalogueFlowFixture {
protected:
    // The targets tracked now.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> names;
        for (auto* target : targets->ImageTargets())
            if (target->IsTracked()) names.push_back(target->GetSceneObject().GetName());
        return names;
    }

    void FilmEveryPage(const std::string& edition, int pages) {
        ASSERT_EQ(Targets().size(), static_cast<std::size_t>(pages));
        for (int page = 1; page < pages; ++page) {
            const std::string name = fmt::format("{}-p{:02}", edition, page);
            // Between two pages the camera sees neither, as when a page is turned.
            ASSERT_TRUE(LookAway());
            camera->Show(Folder / edition / (name + ".png"));
            bool alone = false;
            // The page held still in front of the camera is found within a second of frames.
            for (int frame = 0; frame < 30 && !alone; ++frame) {
                harness->Step();
                session->GetObjectTracker().WaitIdle();
                alone = Tracked() == std::vector<std::string>{name};
            }
            EXPECT_TRUE(alone) << name << " is not found alone under its name: "
                               << fmt::format("{}", fmt::join(Tracked(), ", "));
        }
    }
};

TEST_F(CataloguePagesTest, EachEditionIsIdentifiedByItsMarkerAndEveryPageFoundByName) {
    const struct {
        const char* edition;
        int pages;
    } editions[] = {{"national", 40}, {"regional", 28}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.edition);
        preferences->SetString(Static::AppData::DatasetPreviouslySelectedKey, "");
        Start();
        modes->SelectDeviceReco();
        camera->Show(Cover(e.edition));
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(loaded, true);
        EXPECT_EQ(Remembered(), e.edition);
        FilmEveryPage(e.edition, e.pages);
    }
}

TEST_F(CataloguePagesTest, EachEditionIsIdentifiedByItsCover) {
    for (const std::string edition : {"national", "regional"}) {
        SCOPED_TRACE(edition);
        preferences->SetString(Static::AppData::DatasetPreviouslySelectedKey, "");
        Start();
        modes->SelectDeviceReco();
        flow->ScanEnter(AppScenes::CatalogueScanView::CoversDataSet);
        camera->Show(Folder / "couvertures" / (edition + ".png"));
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(loaded, true);
        EXPECT_EQ(Remembered(), edition);
        EXPECT_EQ(Targets().front(), edition + "-couverture");
    }
}

} // namespace
