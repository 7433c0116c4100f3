/*
 * Reads documents, collections and queries through the store client from a running backend, and
 * checks what the client makes of the replies. Requests go through Await, and a test asserts
 * success before it looks at the result. Category and VersionRecord are the records that ConvertTo
 * fills. Most expected ids and values live in the backend's test data, so the two must change
 * together; one test writes its own document first, and the last only builds addresses and sends
 * nothing.
 */
#include "tests/sdk/cloud/CloudFixture.h"

#include "backend/admin/AdminCommands.h"

#include <gmock/gmock.h>

#include <tuple>

namespace {

using Sdk::Cloud::FieldValue;
using Sdk::Cloud::Property;
using Sdk::Cloud::StoredDocument;

// Properties pairs a document field's name with the member it fills. The members must be declared
// above the tuple, because its initializer takes their addresses while the class is still
// incomplete.
struct Category {
    std::string Name;
    std::string CustomQuery;
    std::vector<std::string> Eans;
    // Starts at a value no listed document has, so a field that was not filled shows up in the
    // comparison.
    int SortOrder = -1;
    bool ShowMore = true; // not a document field: must stay as made
    static constexpr auto Properties =
        std::tuple{Property("Name", &Category::Name), Property("CustomQuery", &Category::CustomQuery),
                   Property("Eans", &Category::Eans), Property("SortOrder", &Category::SortOrder),
                   Property("ShowMore", &Category::ShowMore)};
};

struct VersionRecord {
    float Version = 0;
    std::string Title;
    // Starts as the opposite of the stored value, so reading false later proves that the
    // conversion wrote it.
    bool ForceUpdate = true;
    std::string Missing = "kept";
    static constexpr auto Properties = std::tuple{
        Property("Version", &VersionRecord::Version), Property("Title", &VersionRecord::Title),
        Property("ForceUpdate", &VersionRecord::ForceUpdate), Property("Missing", &VersionRecord::Missing)};
};

class DocumentStoreTest : public Testing::CloudFixture {};

TEST_F(DocumentStoreTest, ReadsTheStockAddressWithItsFieldsFilledIn) {
    auto task = Await(Store().Document("AppUrl", "stock").Get());
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    const StoredDocument& doc = task.Result();
    EXPECT_TRUE(doc.Exists());
    EXPECT_EQ(doc.Id(), "stock");
    // The backend's port is chosen at run time, so this address cannot be fixed text in the stored
    // data: the backend has to fill it in when it answers.
    EXPECT_EQ(doc.Get("url").ToText(), BaseUrl() + "/stock/");
    EXPECT_EQ(doc.Get("token").ToText(), Backend::Testing::TestSettings().stockToken);
    EXPECT_EQ(doc.Get("url").GetKind(), FieldValue::Kind::String);
}

// Absence is an answer and not a failure: the task succeeds, and the caller must ask Exists before
// relying on fields.
TEST_F(DocumentStoreTest, AMissingDocumentIsReadAsAbsent) {
    auto task = Await(Store().Document("AppUrl", "nowhere").Get());
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    EXPECT_FALSE(task.Result().Exists());
    EXPECT_TRUE(task.Result().Fields().empty());
}

TEST_F(DocumentStoreTest, ListsTheHomePageInStoreOrder) {
    auto task = Await(Store().Collection("home_page").Get());
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    std::vector<std::string> ids;
    std::vector<int> sortOrders;
    for (const auto& doc : task.Result()) {
        ids.push_back(doc.Id());
        sortOrders.push_back(doc.ConvertTo<Category>().SortOrder);
    }
    EXPECT_THAT(ids, ::testing::ElementsAre("categorie-1", "categorie-2", "categorie-3", "categorie-4",
                                            "categorie-5", "categorie-6", "categorie-7"));
    // The numbers are data and not positions: categorie-5 and categorie-6 both have 5, and
    // categorie-7 has 7. ElementsAre also checks the order, so the client must keep the list as it
    // was sent.
    EXPECT_THAT(sortOrders, ::testing::ElementsAre(1, 2, 3, 4, 5, 5, 7));
}

TEST_F(DocumentStoreTest, MapsADocumentOntoARecordByPropertyName) {
    auto task = Await(Store().Document("home_page", "categorie-1").Get());
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    auto category = task.Result().ConvertTo<Category>();
    EXPECT_EQ(category.Name, "Nos coups de cœur");
    EXPECT_EQ(category.CustomQuery, "pictoCoupDeCoeurHachette=true");
    EXPECT_EQ(category.SortOrder, 1);
    EXPECT_FALSE(category.Eans.empty());
    // Compares with the raw array, so an element lost in the conversion is noticed without fixing
    // the count here.
    EXPECT_EQ(category.Eans.size(), task.Result().Get("Eans").AsArray().size());
    EXPECT_TRUE(category.ShowMore);

    auto version = Await(Store().Document("AppVersion", "Android").Get());
    ASSERT_TRUE(version.IsCompletedSuccessfully()) << version.Error();
    auto record = version.Result().ConvertTo<VersionRecord>();
    EXPECT_FLOAT_EQ(record.Version, 100); // an integer field fills a float property
    EXPECT_EQ(record.Title, "Nouvelle version disponible");
    EXPECT_FALSE(record.ForceUpdate);
    EXPECT_EQ(record.Missing, "kept");
    // Converting to a float leaves the stored field alone: its text is still that of the integer,
    // with no decimal part.
    EXPECT_EQ(version.Result().Get("Version").ToText(), "100");
}

TEST_F(DocumentStoreTest, QueriesByEqualityOfKindAndValue) {
    // The value travels as JSON, so its kind goes with it: the boolean is sent as equals=true, the
    // text below as equals=%22true%22, with its quotes.
    auto active = Await(Store().Collection("headband").WhereEqualTo("IsActive", true).Get());
    ASSERT_TRUE(active.IsCompletedSuccessfully()) << active.Error();
    // Has to stop the test on a wrong count, since the next lines index the first element.
    ASSERT_EQ(active.Result().size(), 1u);
    EXPECT_EQ(active.Result()[0].Id(), "bandeau-foire");
    EXPECT_TRUE(active.Result()[0].Get("IsActive").AsBool());

    // The text "true" is not the boolean true.
    auto text = Await(Store().Collection("headband").WhereEqualTo("IsActive", "true").Get());
    ASSERT_TRUE(text.IsCompletedSuccessfully()) << text.Error();
    EXPECT_TRUE(text.Result().empty());

    // An unknown collection gives an empty list and a successful task, much as a missing document
    // reads as absent.
    auto none = Await(Store().Collection("no_such_collection").Get());
    ASSERT_TRUE(none.IsCompletedSuccessfully()) << none.Error();
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(DocumentStoreTest, SeesChangesMadeWhileRunningAndReadsTextForms) {
    // Written straight into the data folder of the running backend, so the read that follows must
    // see it without a restart. The text after each equals sign decides the kind: false becomes a
    // boolean and 0.25 a double.
    auto set = Backend::AdminCommands::SetDocument(backend.DataDir(), "AppVariables/orvelle",
                                                   {"enable=false", "ratio=0.25", "tags=[\"a\",1]"});
    ASSERT_TRUE(set) << set.ErrorText();
    auto task = Await(Store().Document("AppVariables", "orvelle").Get());
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    const auto& doc = task.Result();
    EXPECT_EQ(doc.Get("enable").GetKind(), FieldValue::Kind::Bool);
    EXPECT_EQ(doc.Get("enable").ToText(), "false");
    EXPECT_EQ(doc.Get("ratio").GetKind(), FieldValue::Kind::Double);
    EXPECT_EQ(doc.Get("ratio").ToText(), "0.25");
    // An array's text form is compact JSON: strings keep their quotes, and no spaces follow the
    // commas.
    EXPECT_EQ(doc.Get("tags").ToText(), R"(["a",1])");
}

TEST_F(DocumentStoreTest, EscapesNamesIntoTheAddress) {
    auto store = Store();
    // The slash inside the id must become %2F, or "a/b" would read as two path segments. The space
    // becomes %20.
    EXPECT_EQ(store.Document("App Url", "a/b").Url(), BaseUrl() + "/store/App%20Url/a%2Fb");
    EXPECT_EQ(store.Collection("headband").WhereEqualTo("IsActive", true).Url(),
              BaseUrl() + "/store/headband?where=IsActive&equals=true");
    // An unescaped & would end the value and begin another parameter. The JSON quotes are escaped
    // as well, so "a&b" becomes %22a%26b%22.
    EXPECT_EQ(store.Collection("c").WhereEqualTo("Name", "a&b").Url(),
              BaseUrl() + "/store/c?where=Name&equals=%22a%26b%22");
}

} // namespace
