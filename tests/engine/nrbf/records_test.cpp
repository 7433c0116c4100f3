/*
 * Builds saved lists in memory and checks the exact bytes and the round trip through
 * SavedListCodec, Reader and Writer. Where the codec alone cannot produce a wanted shape, a test
 * turns a list into a graph with ToGraph, edits the graph in place through ItemsOf, and only then
 * writes it. The edits must come before Writer::Write, since the bytes are what the later checks
 * read. The last test skips the codec and lays down records by hand with ByteWriter.
 */
#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/SavedListCodec.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Nrbf;

SavedList StringList(SavedListKind kind, std::vector<std::optional<std::string>> strings) {
    SavedList list;
    list.kind = kind;
    list.strings = std::move(strings);
    return list;
}

std::vector<std::optional<std::string>> Numbered(std::size_t count) {
    std::vector<std::optional<std::string>> strings;
    // Starting at 10000 keeps every string 13 characters long and distinct, from "3270000010000"
    // upwards, so a swapped or lost element shows in the comparison.
    for (std::size_t i = 0; i < count; ++i) strings.push_back("32700000" + std::to_string(10000 + i));
    return strings;
}

// Walks from the root object through its first member to the list object, then through "_items" to
// the array. It needs a graph whose list is not null, and it returns a reference into that graph,
// so edits made through it reach the next Writer::Write.
ArrayObject& ItemsOf(ObjectGraph& graph) {
    auto& root = std::get<ClassObject>(graph.objects.at(graph.root).content);
    auto& list = std::get<ClassObject>(graph.objects.at(root.members[0].reference).content);
    return std::get<ArrayObject>(graph.objects.at(list.Member("_items")->reference).content);
}

std::size_t Occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    // The search resumes one byte after the last match, so overlapping matches are counted too.
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

TEST(NrbfRecordsTest, TheInternalArrayGrowsLikeAListFilledOneByOne) {
    // Each pair is an element count and the array length expected for it: none for an empty list,
    // then 4, doubling whenever the array is full. For example 5 elements outgrow 4 and give 8,
    // and 300 outgrow 256 and give 512, while exactly 256 stays at 256.
    const std::vector<std::pair<std::size_t, std::uint64_t>> capacities{
        {0, 0}, {1, 4}, {4, 4}, {5, 8}, {51, 64}, {256, 256}, {300, 512}};
    for (auto [count, capacity] : capacities) {
        SCOPED_TRACE(count);
        auto list = StringList(SavedListKind::History, Numbered(count));
        auto bytes = SavedListCodec::Encode(list);
        auto graph = Reader::Read(bytes);
        EXPECT_EQ(ItemsOf(graph).Length(), capacity);
        EXPECT_EQ(SavedListCodec::Decode(bytes), list);
    }
}

TEST(NrbfRecordsTest, UnusedSlotsArePackedIntoTheShortestNullRecords) {
    // One null alone, up to 255 with a one-byte count, more with a four-byte count.
    EXPECT_NE(SavedListCodec::Encode(StringList(SavedListKind::Cart, Numbered(5))).find("\x0D\x03"),
              std::string::npos);
    // Three elements sit in 4 slots, so a single null record 0x0A is followed directly by the end
    // record 0x0B.
    EXPECT_NE(SavedListCodec::Encode(StringList(SavedListKind::Cart, Numbered(3))).find("\x0A\x0B"),
              std::string::npos);

    auto graph = SavedListCodec::ToGraph(StringList(SavedListKind::Cart, Numbered(1)));
    auto& items = ItemsOf(graph);
    // Only the declared length grows; the array still has one item, so the writer has 999 empty
    // slots to fill.
    items.lengths = {1000};
    auto bytes = Writer::Write(graph);
    // 999 is 0x3E7, stored low byte first as E7 03 00 00. The explicit size of 5 is needed because
    // the literal contains zero bytes, at which a plain string conversion would stop.
    EXPECT_NE(bytes.find(std::string("\x0E\xE7\x03\x00\x00", 5)), std::string::npos)
        << "999 nulls in one record";
    auto reread = Reader::Read(bytes);
    EXPECT_EQ(ItemsOf(reread).Length(), 1000u);
}

TEST(NrbfRecordsTest, LongStringsAndNonBmpCharactersRoundTripWithTheirLengthPrefix) {
    // The lengths lie on both sides of the points where the prefix gains a byte. Each prefix byte
    // carries 7 bits, lowest first, with the high bit set when another follows: 128 becomes 80 01,
    // and 2097152, which is 2 to the power 21, needs four bytes.
    const std::vector<std::pair<std::size_t, std::string>> prefixes{
        {0, "\x00"},         {127, "\x7F"},           {128, "\x80\x01"},
        {16383, "\xFF\x7F"}, {16384, "\x80\x80\x01"}, {2097152, "\x80\x80\x80\x01"}};
    for (auto& [length, prefix] : prefixes) {
        SCOPED_TRACE(length);
        auto text = std::string(length, 'a');
        auto list = StringList(SavedListKind::Favorites, {text});
        auto bytes = SavedListCodec::Encode(list);
        // The zero prefix was built from a C string and is therefore empty, so one byte is taken
        // from data(), which is the terminating zero.
        EXPECT_NE(bytes.find(std::string(prefix.data(), length == 0 ? 1 : prefix.size()) + text),
                  std::string::npos);
        EXPECT_EQ(SavedListCodec::Decode(bytes), list);
    }
    auto wines = StringList(SavedListKind::Favorites, {"🍷 Château « Côtes » 𝄞", "", "日本酒"});
    EXPECT_EQ(SavedListCodec::Decode(SavedListCodec::Encode(wines)), wines);
}

TEST(NrbfRecordsTest, VersionListsAndANullListRoundTrip) {
    SavedList bundles;
    bundles.kind = SavedListKind::AssetBundles;
    // The extreme version numbers check that the full signed 32-bit range survives, and the empty
    // name that it is not turned into a null.
    bundles.refs = {VersionRef{"ZEV21_page1", INT32_MIN}, VersionRef{"ZEV21_page2", INT32_MAX},
                    VersionRef{"", 0}, VersionRef{"page4", 1}, VersionRef{"page5", 2}};
    auto bytes = SavedListCodec::Encode(bundles);
    EXPECT_EQ(SavedListCodec::Decode(bytes), bundles);
    // The needle is the length byte 8 and the eight letters of the name. The literal is split
    // because "f" is a hex digit and would otherwise become part of the escape.
    EXPECT_EQ(Occurrences(bytes, "\x08"
                                 "fileName"),
              1u)
        << "the element class is described once, then reused by id";

    SavedList none;
    none.kind = SavedListKind::Datasets;
    none.nullList = true;
    auto empty = SavedListCodec::Encode(none);
    // A null list has no list object at all, which sets it apart from an empty list, so the array
    // member's name must not appear.
    EXPECT_EQ(empty.find("_items"), std::string::npos);
    EXPECT_EQ(SavedListCodec::Decode(empty), none);
}

TEST(NrbfRecordsTest, AStringReferencedSeveralTimesIsWrittenOnceAndReadEverywhere) {
    auto graph = SavedListCodec::ToGraph(StringList(SavedListKind::History, {"3270000000017", "other", "x"}));
    auto& items = ItemsOf(graph);
    // Copying the value makes slots 1 and 2 refer to the same string object as slot 0, so its text
    // needs writing only once.
    items.items[1].value = items.items[0].value;
    items.items[2].value = items.items[0].value;
    auto bytes = Writer::Write(graph);
    EXPECT_EQ(Occurrences(bytes, "3270000000017"), 1u);
    EXPECT_EQ(SavedListCodec::Decode(bytes).strings,
              (std::vector<std::optional<std::string>>{"3270000000017", "3270000000017", "3270000000017"}));
}

TEST(NrbfRecordsTest, NullElementsAreKeptWhereTheyStand) {
    using Strings = std::vector<std::optional<std::string>>;
    struct Case {
        Strings written;
        std::size_t nullAt;
    };
    // A null element is an array slot without an item, next to the unused slots or not.
    const Case cases[] = {
        {{"a", "b", "c"}, 1}, {{"a", "b", "c"}, 2}, {{"a"}, 0}, {{"a", "b", "c", "d", "e"}, 0}};
    for (const Case& c : cases) {
        auto graph = SavedListCodec::ToGraph(StringList(SavedListKind::History, c.written));
        auto& items = ItemsOf(graph);
        // Removing the item leaves the array length and the list size as they were, so the slot
        // stays and reads as null. In the second case slot 2 then joins the unused slot 3 in one
        // stretch of nulls, and only the list size tells them apart.
        items.items.erase(items.items.begin() + std::ptrdiff_t(c.nullAt));
        const auto bytes = Writer::Write(graph);
        Strings expected = c.written;
        expected[c.nullAt].reset();
        const SavedList read = SavedListCodec::Decode(bytes);
        EXPECT_EQ(read.strings, expected) << c.nullAt;
        // The codec has to choose the same null records as the generic writer did for the edited
        // graph.
        EXPECT_EQ(SavedListCodec::Encode(read), bytes) << "written back as it was read";
    }

    SavedList bundles;
    bundles.kind = SavedListKind::AssetBundles;
    // Nulls at the start and at the end must both survive; the last one lies next to the unused
    // slots.
    bundles.refs = {std::nullopt, VersionRef{"ZEV21_page2", 3}, std::nullopt};
    EXPECT_EQ(SavedListCodec::Decode(SavedListCodec::Encode(bundles)), bundles);
}

TEST(NrbfRecordsTest, AListClaimingMoreNullsThanCanBeMeantIsRefused) {
    // A run of nulls is a few bytes whatever its length: the list's size alone says how many there are.
    for (const auto& [size, refused] : {std::pair{65537, false}, std::pair{65538, true}}) {
        auto graph = SavedListCodec::ToGraph(StringList(SavedListKind::History, {"a"}));
        auto& root = std::get<ClassObject>(graph.objects.at(graph.root).content);
        auto& list = std::get<ClassObject>(graph.objects.at(root.members[0].reference).content);
        // The array length and the list size are raised together, because a size larger than its
        // array is refused for another reason. With one real string, 65537 means 65536 nulls, the
        // most accepted here, and 65538 is one too many.
        ItemsOf(graph).lengths = {size};
        list.members[1] = Value::Int32(size);
        const auto bytes = Writer::Write(graph);
        if (refused) {
            EXPECT_THROW(SavedListCodec::Decode(bytes), DecodeError) << size;
        } else {
            EXPECT_EQ(SavedListCodec::Decode(bytes).strings.size(), std::size_t(size));
        }
    }
}

TEST(NrbfRecordsTest, UntypedClassRecordsAndTypedPrimitivesAreRead) {
    ByteWriter out;
    out.WriteByte(0);
    // These complete the stream header, and the first value makes object 1 the root.
    for (auto v : {1, -1, 1, 0}) out.WriteInt32(v);
    out.WriteByte(12);
    out.WriteInt32(2);
    out.WriteString("Lib");
    out.WriteByte(3); // member names without types: every value is a record of its own
    out.WriteInt32(1);
    out.WriteString("Pair");
    out.WriteInt32(2);
    out.WriteString("count");
    out.WriteString("label");
    // Refers to the library record written above, which is how the class gets the name "Lib". The
    // member values follow in the order of the member names.
    out.WriteInt32(2);
    out.WriteByte(8); // typed Int32 primitive
    out.WriteByte(8);
    out.WriteInt32(42);
    out.WriteByte(6);
    out.WriteInt32(3);
    out.WriteString("label");
    out.WriteByte(11);
    auto graph = Reader::Read(out.Take());
    auto& pair = std::get<ClassObject>(graph.Find(1)->content);
    EXPECT_EQ(pair.info->library, "Lib");
    EXPECT_EQ(pair.Member("count")->AsInt32(), 42);
    // A string written in place of a member value becomes an object of its own, and the member
    // holds only a reference to it.
    EXPECT_EQ(std::get<StringObject>(graph.Find(pair.Member("label")->reference)->content).value, "label");
}

} // namespace
