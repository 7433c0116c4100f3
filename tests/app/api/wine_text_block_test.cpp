/*
 * Checks how texts and lists are queued in a WineTextBlock, then stored together by Layout in one
 * shared block of bytes. The fields are named when a text is added and read once Layout has run.
 * They point into the block, so each test that reads copied text holds the returned pointer until
 * its checks are done. Constant lists are the exception, as they keep pointing at their own static
 * storage.
 */
#include "app/api/Models/WineTextBlock.h"
#include "engine/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using API::Models::WineText;
using API::Models::WineTextBlock;
using API::Models::WineTextList;
using Engine::Json::JsonDocument;

// Copies the views alone, so the block behind the list must still be held when the result is read.
std::vector<std::string_view> Items(const WineTextList& list) { return {list.begin(), list.end()}; }

TEST(WineTextBlockTest, FieldsKeepTheirCopiesOnceTheSourceIsGone) {
    std::string source = "Bordeaux";
    std::string root = "https://media.test/";
    std::string picture = "cover.png";
    // The fields and the block are declared outside the inner scope because they have to outlive
    // the builder, which is destroyed at its end.
    WineText region, cover, rootOnly, none;
    WineTextList paths;
    std::shared_ptr<const std::byte[]> block;
    {
        WineTextBlock texts;
        texts.Add(region, source);
        texts.Add(cover, picture, root);
        // An empty text with a prefix still gives the prefix itself, whereas the empty text
        // without one stays empty.
        texts.Add(rootOnly, {}, root);
        texts.Add(none, std::string_view{});
        const std::string_view list[] = {source, picture};
        texts.AddList(paths, list, root);
        block = texts.Layout();
    }
    // Assigning the same number of characters writes over the old ones in place, so a field still
    // looking at the source would read '#'.
    source.assign(source.size(), '#');
    root.assign(root.size(), '#');
    picture.assign(picture.size(), '#');
    EXPECT_EQ(region, "Bordeaux");
    EXPECT_EQ(cover, "https://media.test/cover.png");
    EXPECT_EQ(rootOnly, "https://media.test/");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(Items(paths),
              (std::vector<std::string_view>{"https://media.test/Bordeaux", "https://media.test/cover.png"}));
}

TEST(WineTextBlockTest, ConstantsAreKeptAsTheyAreAndEmptyListsStayEmpty) {
    static constexpr std::string_view keys[] = {"pictoBio", "MedalGold"};
    WineTextList constants, noPaths, noCopies;
    WineTextBlock texts;
    texts.AddConstants(constants, keys);
    // A list without items gets no entry at all, not even the bare root, unlike a single empty
    // text with a prefix.
    texts.AddList(noCopies, {}, "https://media.test/");
    const auto document = JsonDocument::Parse("[]");
    texts.AddPaths(noPaths, document.Root(), "https://media.test/");
    const auto block = texts.Layout();
    ASSERT_EQ(constants.size(), 2u);
    // The addresses are compared because a copy would have equal text and pass a plain comparison.
    EXPECT_EQ(constants[0].data(), keys[0].data()) << "a constant is not copied";
    EXPECT_EQ(constants[1].data(), keys[1].data());
    EXPECT_TRUE(noPaths.empty());
    EXPECT_TRUE(noCopies.empty());
}

TEST(WineTextBlockTest, NothingToKeepNeedsNoBlock) {
    WineText empty;
    WineTextList none;
    WineTextBlock texts;
    texts.Add(empty, std::string_view{});
    texts.AddConstants(none, {});
    // With no bytes to store the result is a null pointer, so a null block is a normal outcome and
    // not a failure.
    EXPECT_EQ(texts.Layout(), nullptr);
    EXPECT_TRUE(empty.empty());
}

TEST(WineTextBlockTest, JsonValuesBecomeTexts) {
    const auto document = JsonDocument::Parse(
        R"({"text": "Syrah", "int": 12, "real": 13.5, "yes": true, "null": null, "object": {"a": 1}, "list": [1]})");
    const struct {
        const char* key;
        std::string_view text;
    } cases[] = {{"text", "Syrah"}, {"int", "12"},  {"real", "13.5"}, {"yes", "true"},
                 {"null", ""},      {"object", ""}, {"list", ""},     {"missing", ""}};
    // The vector gets its full size before the first Add: the fields are filled later by Layout,
    // and growing the vector in between would move them.
    std::vector<WineText> fields(std::size(cases));
    WineTextBlock texts;
    // Add returns the text straight away, so it is checked here before Layout and the field itself
    // afterwards. Null, objects, lists and missing keys all give an empty text.
    for (std::size_t at = 0; at < std::size(cases); ++at)
        EXPECT_EQ(texts.Add(fields[at], document.Root()[cases[at].key]), cases[at].text) << cases[at].key;
    const auto block = texts.Layout();
    for (std::size_t at = 0; at < std::size(cases); ++at)
        EXPECT_EQ(fields[at], cases[at].text) << cases[at].key;
}

TEST(WineTextBlockTest, MediaPathsLoseTheirQuotesAfterTheRoot) {
    const auto document = JsonDocument::Parse(R"(["a.png", "say \"cheese\".png", "tab\there.png", 42])");
    WineTextList paths;
    WineTextBlock texts;
    texts.AddPaths(paths, document.Root(), "https://media.test/");
    const auto block = texts.Layout();
    // Escapes stay as JSON writes them, with only the quotes removed: the tab remains a backslash
    // and a t, not a tab character.
    EXPECT_EQ(Items(paths), (std::vector<std::string_view>{
                                "https://media.test/a.png", R"(https://media.test/say \cheese\.png)",
                                R"(https://media.test/tab\there.png)", "https://media.test/42"}));
}

TEST(WineTextBlockTest, TheOeLigatureIsWrittenAsLettersInTextsButNotInTheRoot) {
    // In UTF-8 the ligature is the two bytes C5 93, exactly as long as "oe". Other letters also
    // begin with C5, such as C5 92 and C5 82, so both bytes must match, and a C5 at the very end
    // must not lead to a read past the text.
    const struct {
        const char* name;
        std::string_view prefix;
        std::string_view text;
        std::string_view kept;
    } cases[] = {
        {"inside a text", "", "Bœuf en cœur", "Boeuf en coeur"},
        {"at both ends", "", "œ-œ", "oe-oe"},
        {"another letter of the same lead byte", "", "\xC5\x92uvre \xC5\x82", "\xC5\x92uvre \xC5\x82"},
        {"a lone lead byte at the end", "", "x\xC5", "x\xC5"},
        {"after a plain root", "https://media.test/", "bœuf.png", "https://media.test/boeuf.png"},
        {"after a root that has one", "https://cœur.test/", "bœuf.png", "https://cœur.test/boeuf.png"},
    };
    for (const auto& c : cases) {
        WineText field, other;
        WineTextBlock texts;
        texts.Add(field, c.text, c.prefix);
        // A second text follows in the same block, so a wrong length or offset for the first would
        // spoil this one too.
        texts.Add(other, "sœur");
        const auto block = texts.Layout();
        EXPECT_EQ(field, c.kept) << c.name;
        EXPECT_EQ(other, "soeur") << c.name;
    }
}

TEST(WineTextBlockTest, EachBlockStartsAfreshOnTheSameThread) {
    WineText first, second, unfinished;
    WineTextList firstList, secondList;
    const std::string_view two[] = {"a", "b"};
    const std::string_view one[] = {"c"};
    std::shared_ptr<const std::byte[]> firstBlock, secondBlock;
    {
        WineTextBlock texts;
        texts.Add(first, "premier");
        texts.AddList(firstList, two);
        firstBlock = texts.Layout();
    }
    {
        // This builder goes away without Layout. What it queued must not reach the next one, so
        // secondList ends up with "c" alone and not with "a" and "b" before it.
        WineTextBlock abandoned;
        abandoned.Add(unfinished, "jamais");
        abandoned.AddList(secondList, two);
    }
    {
        WineTextBlock texts;
        texts.Add(second, "second");
        texts.AddList(secondList, one);
        secondBlock = texts.Layout();
    }
    // The first block is still held, so later builders must leave its texts as they were.
    EXPECT_EQ(first, "premier");
    EXPECT_EQ(Items(firstList), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(second, "second");
    EXPECT_EQ(Items(secondList), (std::vector<std::string_view>{"c"}));
}

} // namespace
