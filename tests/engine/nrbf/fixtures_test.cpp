/*
 * Checks the saved-list codec and the generic reader and writer against stored binary files. One
 * table pairs each file name with the SavedList it must hold, and both tests walk that table. The
 * first test runs SavedListCodec in each direction on its own, so a decoding mistake cannot be
 * hidden by a matching encoding mistake. The second sends the same bytes through Reader and Writer
 * and needs no expected record, only identical output.
 */
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/SavedListCodec.h"
#include "engine/nrbf/Writer.h"
#include "tests/support/engine/FileBytes.h"

#include <gtest/gtest.h>

namespace {

using Engine::Nrbf::SavedList;
using Engine::Nrbf::SavedListKind;

SavedList Strings(SavedListKind kind, std::vector<std::optional<std::string>> strings) {
    SavedList list;
    list.kind = kind;
    list.strings = std::move(strings);
    return list;
}

SavedList Refs(SavedListKind kind, std::vector<Engine::Nrbf::VersionRef> refs) {
    SavedList list;
    list.kind = kind;
    // The list holds optional refs, since an element may be null, so the plain refs are converted
    // one by one; the vector itself cannot be moved in.
    list.refs.assign(refs.begin(), refs.end());
    return list;
}

std::string Fixture(const std::string& name) {
    return Testing::ReadFileBytes(std::string(ZEV21_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name);
}

struct FixtureCase {
    const char* file;
    SavedList expected;
};

const std::vector<FixtureCase>& FixtureCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid in both tests.
    static const std::vector<FixtureCase> cases{
        {"favorites_empty.bin", Strings(SavedListKind::Favorites, {})},
        {"favorites_two.bin",
         Strings(
             SavedListKind::Favorites,
             {R"({"id":1042,"zev21":true,"ean":"3270000000017","year":"2019","designation":"Vin Rouge Château Exemple","stockStatus":4})",
              R"({"id":77,"zev21":true,"ean":"3760000000025","year":"","designation":"Vin Blanc Côtes du Rhône","stockStatus":4})"})},
        {"cart_two.bin", Strings(SavedListKind::Cart, {R"({"count":2,"ean":"3270000000017"})",
                                                       R"({"count":1,"ean":"3760000000025"})"})},
        {"history_three.bin",
         Strings(SavedListKind::History, {"3270000000017", "3760000000025", "3180000000031"})},
        {"history_null.bin",
         Strings(SavedListKind::History, {"3270000000017", std::nullopt, "3180000000031"})},
        {"assetbundles21_two.bin",
         Refs(SavedListKind::AssetBundles, {{"ZEV21_page12", 5}, {"ZEV21_page30", 0}})},
        {"datasets_one.bin", Refs(SavedListKind::Datasets, {{"CatalogueNord", 3}})},
    };
    return cases;
}

TEST(NrbfFixturesTest, EveryFixtureDecodesToItsRecordAndEncodesBackByteForByte) {
    for (auto& [file, expected] : FixtureCases()) {
        SCOPED_TRACE(file);
        auto bytes = Fixture(file);
        EXPECT_EQ(Engine::Nrbf::SavedListCodec::Decode(bytes), expected);
        // Encodes the hand-written record, not the decoded one, so this check stands even when
        // decoding fails.
        EXPECT_EQ(Engine::Nrbf::SavedListCodec::Encode(expected), bytes);
    }
}

TEST(NrbfFixturesTest, TheGenericWriterReproducesEveryFixtureFromItsGraph) {
    for (auto& fixture : FixtureCases()) {
        SCOPED_TRACE(fixture.file);
        auto bytes = Fixture(fixture.file);
        EXPECT_EQ(Engine::Nrbf::Writer::Write(Engine::Nrbf::Reader::Read(bytes)), bytes);
    }
}

} // namespace
