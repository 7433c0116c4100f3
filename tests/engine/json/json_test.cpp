/*
 * Checks the JSON parser, the values it hands out, the writer and the record reader against small
 * texts. Failure travels as data: a bad text gives an error and a missing root, and reads on a
 * missing or mistyped value give the caller's fallback. The tests also pin down lifetimes, with
 * source texts overwritten after parsing and compile-time checks on values of temporary documents.
 * Writer output is compared byte for byte, and in several tests parsed back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/RecordReader.h"

using Engine::Json::JsonDocument;
using Engine::Json::JsonWriter;
using Engine::Json::RecordReader;

namespace {

// Nested(2) is "[[]]". The tests use 500 levels as a depth that must parse and 5000 as one that
// must be refused.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct BadText {
    const char* name;
    std::string text;
};

class JsonBadText : public testing::TestWithParam<BadText> {};

TEST_P(JsonBadText, GivesAnErrorValueAndAMissingRoot) {
    auto document = JsonDocument::Parse(GetParam().text);
    EXPECT_FALSE(document.Ok());
    EXPECT_FALSE(document.Error().empty());
    EXPECT_TRUE(document.Root().IsMissing());
    EXPECT_EQ(document["id"].GetInt(7), 7);
    // A literal 0 is also a null pointer constant, so the typed index makes clear that a position
    // is meant, not a key. Indexing the missing root gives another missing value, which lets
    // chains run without checks between the steps.
    EXPECT_EQ(document.Root()[std::size_t{0}].GetString("none"), "none");
    EXPECT_EQ(document.Root().RawJson(), "");
}

// The byte E2 opens a three-byte UTF-8 sequence, but a plain "t" follows it. C0 AF is a two-byte
// spelling of "/", which UTF-8 forbids because one byte is enough. 1e400 is well-formed JSON but
// lies above the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonBadText,
    testing::Values(BadText{"Empty", ""}, BadText{"Blank", "  \n "},
                    BadText{"TruncatedObject", R"({"id": 12, "ean": "3)"}, BadText{"TruncatedArray", "[1, 2"},
                    BadText{"MissingColon", R"({"a" 1})"}, BadText{"TrailingGarbage", "[1] x"},
                    BadText{"InvalidUtf8Byte", "[\"Ch\xE2teau\"]"},
                    BadText{"InvalidUtf8Overlong", "[\"\xC0\xAF\"]"}, BadText{"TooDeep", Nested(5000)},
                    BadText{"NumberOutOfDoubleRange", "[1e400]"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(JsonDocument, DeepButReasonableNestingParses) {
    auto document = JsonDocument::Parse(Nested(500));
    ASSERT_TRUE(document.Ok()) << document.Error();
    // Size counts direct children only, so the outermost array has one however deep the rest goes.
    EXPECT_EQ(document.Root().Size(), 1u);
}

TEST(JsonDocument, HugeIntegersFallBackInsteadOfWrapping) {
    // "big" is 2^64 - 1, one bit too wide for a signed 64-bit integer, while "max" and "neg" are
    // the exact ends of that range. "whole" and "half" separate a fraction of zero, which still
    // reads as an integer, from a real one.
    auto document = JsonDocument::Parse(R"({"big": 18446744073709551615, "max": 9223372036854775807,
        "whole": 3.0, "half": 3.5, "exp": 1e300, "neg": -9223372036854775808})");
    ASSERT_TRUE(document.Ok()) << document.Error();
    EXPECT_EQ(document["big"].GetInt(-1), -1);
    // Read as a double, the value is rounded to 2^64; the literal rounds the same way, so exact
    // equality holds.
    EXPECT_EQ(document["big"].GetDouble(), 18446744073709551615.0);
    EXPECT_EQ(document["max"].GetInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(document["neg"].GetInt(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(document["whole"].GetInt(), 3);
    EXPECT_EQ(document["half"].GetInt(-1), -1);
    // 1e300 has no fraction, yet it is far outside the 64-bit range, so the integer read gives the
    // fallback.
    EXPECT_EQ(document["exp"].GetInt(-1), -1);
    EXPECT_EQ(document["exp"].GetDouble(), 1e300);
}

TEST(JsonDocument, TypedReadsGiveTheFallbackOnAnotherType) {
    auto document = JsonDocument::Parse(R"({"s": "12", "n": 12, "b": true, "z": null, "a": [], "o": {}})");
    ASSERT_TRUE(document.Ok());
    // No conversion between types: the string "12" is not read as the number 12, nor the number as
    // a string.
    EXPECT_EQ(document["s"].GetInt(-1), -1);
    EXPECT_EQ(document["n"].GetString("x"), "x");
    EXPECT_EQ(document["b"].GetInt(-1), -1);
    EXPECT_TRUE(document["n"].GetBool(true));
    // A key present with null differs from an absent key: the first is null and not missing, the
    // second is missing.
    EXPECT_TRUE(document["z"].IsNull());
    EXPECT_FALSE(document["z"].IsMissing());
    EXPECT_TRUE(document["nope"].IsMissing());
    EXPECT_TRUE(document["a"]["key"].IsMissing());
    EXPECT_TRUE(document["o"][std::size_t{0}].IsMissing());
    // A string has no children, so its size is 0 and not its length of 2.
    EXPECT_EQ(document["s"].Size(), 0u);
    EXPECT_EQ(document.Root().Size(), 6u);
    using Engine::Json::JsonType;
    const std::pair<const char*, JsonType> types[] = {
        {"s", JsonType::String}, {"n", JsonType::Number}, {"b", JsonType::Bool},      {"z", JsonType::Null},
        {"a", JsonType::Array},  {"o", JsonType::Object}, {"nope", JsonType::Missing}};
    for (const auto& [key, type] : types) EXPECT_EQ(document[key].Type(), type) << key;
}

TEST(JsonDocument, IteratesInDocumentOrderAndGivesRawText) {
    auto document = JsonDocument::Parse(R"({"b": [1, {"x" : "é\n"}], "a": null, "c": 2.50})");
    ASSERT_TRUE(document.Ok());
    std::vector<std::string> keys;
    for (auto member : document.Root().Members()) keys.emplace_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    // The raw text is written anew from the parsed value: the spaces after the comma and around
    // the colon are gone, and the newline is an escape again. GetString gives the real newline
    // character instead.
    EXPECT_EQ(document["b"].RawJson(), R"([1,{"x":"é\n"}])");
    EXPECT_EQ(document["b"][1]["x"].GetString(), "é\n");
    int count = 0;
    for (auto item : document["b"].Items()) count += item.IsMissing() ? 0 : 1;
    EXPECT_EQ(count, 2);
    int none = 0;
    // Asking a null for items, or an array for members, gives an empty range rather than an error,
    // so callers can loop without testing the type first.
    for ([[maybe_unused]] auto item : document["a"].Items()) ++none;
    for ([[maybe_unused]] auto member : document["b"].Members()) ++none;
    EXPECT_EQ(none, 0);
}

// Members looked up by a table of keys in one pass, whatever the order of the object.
TEST(JsonDocument, MembersByKeyFindsEachKeyOfTheTableOnce) {
    // The position in this table is the slot of the result: values[1] receives "ean" wherever it
    // stands in the object.
    constexpr std::string_view keys[] = {"id", "ean", "libelle", "pays"};
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> expected; // RawJson of each slot, "" when missing
    };
    // RawJson tells a null, "null", from a missing value, "". In the near-miss case "ids" is
    // longer than its key and "ea" shorter, "payS" differs in its last letter only, and "libellé"
    // takes 8 bytes against 7 because of the accent.
    const Case cases[] = {
        {"in order",
         R"({"id": 1, "ean": "e", "libelle": "l", "pays": "p"})",
         {"1", R"("e")", R"("l")", R"("p")"}},
        {"reversed",
         R"({"pays": "p", "libelle": "l", "ean": "e", "id": 1})",
         {"1", R"("e")", R"("l")", R"("p")"}},
        {"unknown and missing keys",
         R"({"autre": 0, "ean": "e", "eanCarton": "c", "pays": null})",
         {"", R"("e")", "", "null"}},
        {"first of a repeated key", R"({"id": 1, "ean": "a", "id": 2, "ean": "b"})", {"1", R"("a")", "", ""}},
        {"keys differing at the end or by length",
         R"({"ids": 1, "ea": 2, "libellé": 3, "payS": 4})",
         {"", "", "", ""}},
        {"not an object", R"(["id", "ean"])", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = JsonDocument::Parse(c.json);
        ASSERT_TRUE(document.Ok());
        std::array<Engine::Json::JsonValue, std::size(keys)> values;
        values.fill(document.Root()); // stale values must be cleared
        document.Root().MembersByKey(keys, values);
        std::vector<std::string> raw;
        for (const auto& value : values) raw.push_back(value.RawJson());
        EXPECT_EQ(raw, c.expected);
    }
}

// A text with room past its end is read where it lies, one without through a copy; both read the same, and
// neither is needed once parsed.
TEST(JsonDocument, ReparseInPlaceReadsTextsWithOrWithoutRoom) {
    const std::string json = R"({"libelle": "Vin Rouge Pauillac", "n": [1, 2.5]})";
    std::string roomy = json;
    // Reserves Padding bytes beyond the text, the room that lets the parser read it where it lies.
    roomy.reserve(json.size() + JsonDocument::Padding);
    std::string tight = json;
    tight.shrink_to_fit();
    JsonDocument document;
    for (std::string* text : {&roomy, &tight}) {
        ASSERT_TRUE(document.ReparseInPlace(*text));
        // The size stays the same, so the old bytes are overwritten where they are; a value still
        // pointing into the text would now read as a row of x.
        text->assign(text->size(), 'x');
        EXPECT_EQ(document["libelle"].GetString(), "Vin Rouge Pauillac");
        EXPECT_EQ(document["n"].RawJson(), "[1,2.5]");
    }
    EXPECT_FALSE(document.ReparseInPlace(std::string("[1,")));
}

TEST(JsonDocument, ValuesOutliveTheSourceTextAndReparseRecovers) {
    JsonDocument document;
    {
        std::string text = R"({"libelle": "Vin Rouge Pauillac"})";
        ASSERT_TRUE(document.Reparse(text));
        text.assign(text.size(), 'x');
    }
    EXPECT_EQ(document["libelle"].GetString(), "Vin Rouge Pauillac");
    EXPECT_FALSE(document.Reparse("{"));
    // A failed reparse does not leave the earlier content readable: the root is missing until a
    // later text parses.
    EXPECT_TRUE(document.Root().IsMissing());
    EXPECT_TRUE(document.Reparse("[true]"));
    EXPECT_TRUE(document.Root()[std::size_t{0}].GetBool());
}

struct WrittenNumber {
    double value;
    const char* json;
};

TEST(JsonWriter, WritesNumbersInTheShortestInvariantForm) {
    // A whole double loses its decimal part, so 4.0 gives "4". JSON has no spelling for NaN or
    // infinity, and null takes their place to keep the output valid.
    const WrittenNumber cases[] = {{0.1, "0.1"},       {16.5, "16.5"},  {4.0, "4"},
                                   {-12.25, "-12.25"}, {1e21, "1e+21"}, {1234.5, "1234.5"},
                                   {0.0, "0"},         {NAN, "null"},   {INFINITY, "null"}};
    for (const auto& c : cases) {
        JsonWriter writer;
        writer.Double(c.value);
        EXPECT_EQ(writer.Text(), c.json) << c.value;
    }
    JsonWriter ints;
    // The smallest 64-bit integer is the hard case: its magnitude, 9223372036854775808, does not
    // fit in the signed type, so it cannot be written by negating it first.
    ints.BeginArray().Int(std::numeric_limits<std::int64_t>::min()).Int(0).Int(42).EndArray();
    EXPECT_EQ(ints.Text(), "[-9223372036854775808,0,42]");
}

TEST(JsonWriter, EscapesStringsAsJsonRequires) {
    struct Case {
        std::string text;
        const char* json;
    };
    // Valid UTF-8 and the slash pass through unescaped. Bytes that are not valid UTF-8 become the
    // replacement character U+FFFD, which is EF BF BD: one for a lone FF or a cut C3, and three
    // for the encoded surrogate ED A0 80, one per byte.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"quote \" back \\ slash /", R"("quote \" back \\ slash /")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"Côtes-du-Rhône œuf “ok” 🍷", "\"Côtes-du-Rhône œuf “ok” 🍷\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xC3", "\"cut \xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        JsonWriter writer;
        writer.String(c.text);
        EXPECT_EQ(writer.Text(), c.json);
        // The parser refuses invalid UTF-8, so a successful parse also shows that no bad byte got
        // through.
        EXPECT_TRUE(JsonDocument::Parse(writer.Text()).Ok()) << writer.Text();
    }
}

TEST(JsonWriter, EscapesAtAnyPlaceOfALongRun) {
    // Long runs are checked eight bytes at a time: a byte needing care must be caught wherever it falls.
    const std::pair<std::string, std::string> specials[] = {
        {"\"", "\\\""},           {"\\", "\\\\"},           {"\n", "\\n"},
        {"\x1f", "\\u001f"},      {"\x7f", "\x7f"},         {"é", "é"},
        {"\xFF", "\xEF\xBF\xBD"}, {"\xC3", "\xEF\xBF\xBD"},
    };
    // The filler is 17 letters in all, so the special text visits each place in two blocks of
    // eight and the bytes after them; at 7 it starts on the last byte of the first block, at 8 on
    // the first of the second. The entries for 7F and "é" must come out unchanged, which catches
    // escaping too much.
    for (const auto& [special, escaped] : specials)
        for (std::size_t at = 0; at <= 17; ++at) {
            const std::string before(at, 'a'), after(17 - at, 'b');
            JsonWriter writer;
            writer.String(before + special + after);
            EXPECT_EQ(writer.Text(), "\"" + before + escaped + after + "\"") << at;
        }
}

TEST(JsonWriter, KeepsKeyOrderAndPlacesCommas) {
    JsonWriter writer;
    // The caller never writes a comma: the writer places one between members or elements, and none
    // after an opening bracket, as the empty "a" shows. Raw puts its text in as it stands, so that
    // text must already be valid JSON.
    writer.BeginObject()
        .Key("z")
        .Int(1)
        .Key("a")
        .BeginArray()
        .EndArray()
        .Key("m")
        .BeginObject()
        .Key("x")
        .Null()
        .EndObject()
        .Key("list")
        .StringArray({"a", "b"})
        .Key("raw")
        .Raw(R"({"k":true})")
        .Key("flag")
        .Bool(false)
        .EndObject();
    EXPECT_EQ(writer.Text(),
              R"({"z":1,"a":[],"m":{"x":null},"list":["a","b"],"raw":{"k":true},"flag":false})");
    auto back = JsonDocument::Parse(writer.Text());
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back["list"][1].GetString(), "b");
    // With true as the fallback, false can only come from the text.
    EXPECT_FALSE(back["flag"].GetBool(true));
}

// Defaults differ from zero, empty and false, so a reader that cleared a field instead of leaving
// it alone would be noticed.
struct Record {
    int id = -1;
    std::string ean = "default";
    float price = 1.5f;
    bool zev = true;
    std::vector<std::string> images = {"keep"};
};

Record ReadRecord(std::string_view text) {
    Record record;
    auto document = JsonDocument::Parse(text);
    // The reader works on the root of a local document, so all reads happen before it goes out of
    // scope; the record's own fields carry the result out.
    RecordReader(document.Root())
        .Read("id", record.id)
        .Read("ean", record.ean)
        .Read("prixVente", record.price)
        .Read("zev", record.zev)
        .Read("images", record.images);
    return record;
}

TEST(RecordReader, AbsentNullOrMistypedKeysLeaveDefaultsAndUnknownKeysAreIgnored) {
    // A list is read element by element: the 3 among the images is skipped and the strings around
    // it are kept.
    auto full =
        ReadRecord(R"({"unknown": {"deep": [1]}, "id": 12, "ean": "3760", "prixVente": 9.9, "zev": false,
                              "images": ["a", 3, "b"]})");
    EXPECT_EQ(full.id, 12);
    EXPECT_EQ(full.ean, "3760");
    EXPECT_FLOAT_EQ(full.price, 9.9f);
    EXPECT_FALSE(full.zev);
    EXPECT_EQ(full.images, (std::vector<std::string>{"a", "b"}));

    // 3000000000 is a valid number but exceeds the int maximum of 2147483647, so it counts as
    // mistyped and is not cut down. A root that is an array, or missing after a failed parse,
    // behaves like an object with no keys.
    for (const char* text :
         {"{}", R"({"id": null, "ean": null, "prixVente": null, "zev": null, "images": null})",
          R"({"id": "12", "ean": 5, "prixVente": "9,9", "zev": 1, "images": "a"})", R"({"id": 3000000000})",
          "[1, 2]", "not json"}) {
        auto record = ReadRecord(text);
        EXPECT_EQ(record.id, -1) << text;
        EXPECT_EQ(record.ean, "default") << text;
        EXPECT_FLOAT_EQ(record.price, 1.5f) << text;
        EXPECT_TRUE(record.zev) << text;
        EXPECT_EQ(record.images, (std::vector<std::string>{"keep"})) << text;
    }
}

// A value of a temporary document can be read in the expression that made it, and kept nowhere.
template <class T>
concept ReadableAsKept = requires(T kept) {
    // Here kept is a named variable, hence an lvalue, even when T came from a temporary. The
    // concept is false when GetInt cannot be called on such a value.
    kept.GetInt();
};
template <class T>
concept ConvertsToValue = std::is_convertible_v<T, Engine::Json::JsonValue>;
// Operands of decltype are not evaluated, so nothing is parsed; only the types of the results
// matter.
static_assert(!ReadableAsKept<decltype(JsonDocument::Parse("")["id"])>);
static_assert(!ReadableAsKept<decltype(JsonDocument::Parse("").Root())>);
static_assert(!ConvertsToValue<decltype(JsonDocument::Parse("")["id"])>);
// The counterpart: a value taken from a named document can be kept and read later, while that
// document lives.
static_assert(ReadableAsKept<decltype(std::declval<const JsonDocument&>()["id"])>);

TEST(JsonDocument, ATemporaryDocumentIsReadInOneExpression) {
    // The temporary document lives until the end of the full expression, which includes the
    // comparison.
    EXPECT_EQ(JsonDocument::Parse(R"({"a": {"b": [4, "x"]}})")["a"]["b"][std::size_t(1)].GetString(), "x");
    EXPECT_EQ(JsonDocument::Parse(R"({"a": {"b": [4, "x"]}})")["a"]["b"].Size(), 2u);
    EXPECT_TRUE(JsonDocument::Parse("[]").Root().IsArray());
}

} // namespace
