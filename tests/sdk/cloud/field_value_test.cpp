/*
 * Checks how JSON text becomes a FieldValue and how a map of such values fills the members of a
 * plain struct. The value tests parse a literal, convert its root with FromJson and look at the
 * kind, the text form and the typed reads. The record tests go one step further: Map wraps the
 * fields in a StoredDocument, and ConvertTo fills a Record by way of its Properties tuple. The
 * tests share no state.
 */
#include "sdk/cloud/FieldValue.h"
#include "sdk/cloud/StoredDocument.h"

#include "engine/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Sdk::Cloud::FieldValue;
using Kind = FieldValue::Kind;

TEST(FieldValueTest, ReadsEachJsonKindWithItsTextForm) {
    struct Case {
        const char* json;
        Kind kind;
        const char* text;
    };
    // The kind follows how the number is written and not its value: 2e3 is whole but counts as a
    // Double, and its text form is written out as 2000. A map's text form has its keys sorted, so
    // b,a comes back as a,b.
    const Case cases[] = {
        {R"("https://x/stock/")", Kind::String, "https://x/stock/"},
        {"true", Kind::Bool, "true"},
        {"false", Kind::Bool, "false"},
        {"124", Kind::Integer, "124"},
        {"-3", Kind::Integer, "-3"},
        {"1.5", Kind::Double, "1.5"},
        {"2e3", Kind::Double, "2000"},
        {"null", Kind::Null, ""},
        {R"(["a",2,true])", Kind::Array, R"(["a",2,true])"},
        {R"({"b":1,"a":"x"})", Kind::Map, R"({"a":"x","b":1})"},
    };
    for (const auto& c : cases) {
        auto json = Engine::Json::JsonDocument::Parse(c.json);
        auto value = FieldValue::FromJson(json.Root());
        EXPECT_EQ(value.GetKind(), c.kind) << c.json;
        EXPECT_EQ(value.ToText(), c.text) << c.json;
    }
}

TEST(FieldValueTest, TypedReadsFallBackOnAnotherKind) {
    FieldValue text("true"), number(std::int64_t(4));
    EXPECT_FALSE(text.AsBool());
    // The argument is what comes back when the kind does not match. The string "true" is not
    // parsed into a bool or a number.
    EXPECT_EQ(text.AsInteger(-1), -1);
    EXPECT_EQ(number.AsString("none"), "none");
    // An integer read as a double is converted and does not fall back.
    EXPECT_DOUBLE_EQ(number.AsDouble(), 4.0);
    EXPECT_TRUE(number.AsArray().empty());
    EXPECT_EQ(FieldValue(true).ToJson(), "true");
    EXPECT_EQ(FieldValue("true").ToJson(), "\"true\"");
}

// The defaults differ from the values in the JSON below, so a member that was left alone can be
// told from one that was set.
struct Record {
    std::string Name = "default";
    int Count = -1;
    std::int64_t Big = -1;
    double Ratio = -1;
    bool Active = true;
    std::vector<std::string> Tags{"default"};
    // Ties each JSON field name to the member it fills; a member missing here would keep its
    // default.
    static constexpr auto Properties = std::tuple{
        Sdk::Cloud::Property("Name", &Record::Name),     Sdk::Cloud::Property("Count", &Record::Count),
        Sdk::Cloud::Property("Big", &Record::Big),       Sdk::Cloud::Property("Ratio", &Record::Ratio),
        Sdk::Cloud::Property("Active", &Record::Active), Sdk::Cloud::Property("Tags", &Record::Tags)};
};

Record Map(const char* fieldsJson) {
    auto json = Engine::Json::JsonDocument::Parse(fieldsJson);
    return Sdk::Cloud::StoredDocument("id", true, FieldValue::FromJson(json.Root()).AsMap())
        .ConvertTo<Record>();
}

TEST(FieldValueTest, RecordsTakeMatchingFieldsAndKeepDefaultsOtherwise) {
    // Ratio is written as an integer and still fills a double, the number inside Tags is dropped
    // while its neighbours stay, and Extra has no member and is ignored.
    auto full = Map(
        R"({"Name":"A","Count":3,"Big":5000000000,"Ratio":2,"Active":false,"Tags":["x",1,"y"],"Extra":1})");
    EXPECT_EQ(full.Name, "A");
    EXPECT_EQ(full.Count, 3);
    EXPECT_EQ(full.Big, 5000000000);
    EXPECT_DOUBLE_EQ(full.Ratio, 2.0);
    EXPECT_FALSE(full.Active);
    EXPECT_EQ(full.Tags, (std::vector<std::string>{"x", "y"}));

    // Missing fields, wrong kinds, a fraction for an integer and an integer too wide for int.
    auto odd = Map(R"({"Name":5,"Count":1.5,"Big":"7","Active":"false","Tags":"x","Ratio":null})");
    EXPECT_EQ(odd.Name, "default");
    EXPECT_EQ(odd.Count, -1);
    EXPECT_EQ(odd.Big, -1);
    EXPECT_TRUE(odd.Active);
    EXPECT_EQ(odd.Tags, (std::vector<std::string>{"default"}));
    EXPECT_DOUBLE_EQ(odd.Ratio, -1);
    // 5000000000 is above 2147483647, the largest 32-bit int, so the default stays instead of a
    // truncated number. The same value fits Big above.
    EXPECT_EQ(Map(R"({"Count":5000000000})").Count, -1);
    // A double with no fraction is accepted for an integer member, unlike the 1.5 above.
    EXPECT_EQ(Map(R"({"Count":4.0})").Count, 4);
    EXPECT_EQ(Map("{}").Name, "default");
}

} // namespace
