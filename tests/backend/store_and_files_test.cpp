/*
 * Exercises the backend's document store, file storage, admin commands and fault injection, mostly
 * over HTTP. Each test gets its own TestBackend and client from the fixture, so documents, files
 * and faults left by one test do not reach the next. Changes are made through a request or an
 * admin command and then read back through HTTP. Where a cut answer must be measured byte by byte,
 * a raw connection replaces the HTTP client.
 */
#include <gtest/gtest.h>

#include "backend/admin/AdminCommands.h"
#include "engine/json/JsonDocument.h"
#include "tests/backend/RawClient.h"
#include "tests/backend/TestBackend.h"

using Backend::Testing::TestBackend;
using Backend::Testing::TestSettings;
using Engine::Json::JsonDocument;

namespace {

class StoreAndFiles : public testing::Test {
protected:
    TestBackend backend;
    // Declared after backend because it is built from it; members are also destroyed in reverse
    // order, so the client goes first.
    httplib::Client client = backend.Client();
};

TEST_F(StoreAndFiles, SeedsTheDocumentsTheAppReadsAtStart) {
    // The port is known only once the backend runs, and the seeded links must carry it.
    auto base = "http://127.0.0.1:" + std::to_string(backend.Port());
    auto stock = JsonDocument::Parse(client.Get("/store/AppUrl/stock")->body);
    EXPECT_EQ(stock["id"].GetString(), "stock");
    EXPECT_EQ(stock["fields"]["url"].GetString(), base + "/stock/");
    EXPECT_EQ(stock["fields"]["token"].GetString(), TestSettings().stockToken);
    EXPECT_EQ(JsonDocument::Parse(client.Get("/store/AppUrl/cart")->body)["fields"]["androidurl"].GetString(),
              base + "/shop/panier?cart=");
    EXPECT_EQ(JsonDocument::Parse(client.Get("/store/AppUrl/orvelle")->body)["fields"]["url"].GetString(),
              base + "/reco");
    // This flag is stored as the text "true", unlike the booleans in AppVersion below.
    EXPECT_EQ(
        JsonDocument::Parse(client.Get("/store/AppVariables/orvelle")->body)["fields"]["enable"].GetString(),
        "true");
    auto versionDocument = JsonDocument::Parse(client.Get("/store/AppVersion/Android")->body);
    auto version = versionDocument["fields"];
    EXPECT_TRUE(version["Version"].IsNumber());
    EXPECT_TRUE(version["ForceUpdate"].IsBool());
    EXPECT_TRUE(version["IsMaintenance"].IsBool());

    auto home = JsonDocument::Parse(client.Get("/store/home_page")->body);
    auto categories = home["documents"];
    EXPECT_GE(categories.Size(), 5u);
    EXPECT_LE(categories.Size(), 8u);
    for (auto category : categories.Items()) {
        auto fields = category["fields"];
        EXPECT_FALSE(fields["Name"].GetStringView().empty());
        EXPECT_TRUE(fields["CustomQuery"].IsString());
        EXPECT_TRUE(fields["SortOrder"].IsNumber());
        EXPECT_GT(fields["Eans"].Size(), 0u);
    }
    auto headbands = JsonDocument::Parse(client.Get("/store/headband")->body);
    auto active = JsonDocument::Parse(client.Get("/store/headband?where=IsActive&equals=true")->body);
    EXPECT_EQ(headbands["documents"].Size(), 2u);
    // An ASSERT, because the next line reads element 0. Of the two headbands only the active one
    // passes the filter.
    ASSERT_EQ(active["documents"].Size(), 1u);
    EXPECT_TRUE(active["documents"][0]["fields"]["IsActive"].GetBool());
    EXPECT_EQ(client.Get("/store/AppUrl/nothing")->status, 404);
    // A collection nobody wrote to reads as an empty list, while a missing document is a 404.
    EXPECT_EQ(JsonDocument::Parse(client.Get("/store/empty-collection")->body)["documents"].Size(), 0u);
}

TEST_F(StoreAndFiles, WritesListsInIdOrderAndQueriesByEquality) {
    // Written in the order b, a, c, so that a sorted list cannot come from insertion order.
    EXPECT_EQ(client.Put("/store/things/b", R"({"n": 2, "kind": "x"})", "application/json")->status, 200);
    EXPECT_EQ(client.Put("/store/things/a", R"({"n": 1, "kind": "y"})", "application/json")->status, 200);
    EXPECT_EQ(client.Put("/store/things/c", R"({"n": 3, "kind": "x"})", "application/json")->status, 200);
    // A document must be a JSON object; the refused array leaves no "d" in the lists below.
    EXPECT_EQ(client.Put("/store/things/d", "[1]", "application/json")->status, 400);
    // Returns the ids in the order the server lists them, so the comparisons check order as well
    // as content.
    auto ids = [&](const char* path) {
        std::vector<std::string> found;
        auto list = JsonDocument::Parse(client.Get(path)->body);
        for (auto document : list["documents"].Items()) found.push_back(document["id"].GetString());
        return found;
    };
    EXPECT_EQ(ids("/store/things"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ids("/store/things?where=kind&equals=x"), (std::vector<std::string>{"b", "c"}));
    // The value is "y" in quotes, percent-encoded: a JSON string matches the same way as the bare
    // x above, and a bare 3 below matches the number 3.
    EXPECT_EQ(ids("/store/things?where=kind&equals=%22y%22"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(ids("/store/things?where=n&equals=3"), (std::vector<std::string>{"c"}));
    // A document without the field does not match, and the query is no error.
    EXPECT_TRUE(ids("/store/things?where=missing&equals=1").empty());

    auto merged = client.Patch("/store/things/a", R"({"kind": "z", "extra": true})", "application/json");
    auto fields = JsonDocument::Parse(merged->body)["fields"].RawJson();
    // Compared as raw text, so key order counts: n is kept, kind is replaced where it stood and
    // extra goes to the end.
    EXPECT_EQ(fields, R"({"n":1,"kind":"z","extra":true})");
    EXPECT_EQ(client.Delete("/store/things/a")->status, 204);
    // The second deletion finds nothing, which shows that the first one took effect.
    EXPECT_EQ(client.Delete("/store/things/a")->status, 404);
}

// The commands work on the data folder of a backend that is running, and the next HTTP read must
// already show the change.
TEST_F(StoreAndFiles, AdminCommandChangesADocumentAndAnObject) {
    auto set = Backend::AdminCommands::SetDocument(backend.DataDir(), "AppVersion/Android",
                                                   {"Version=124", "ForceUpdate=true", "Title=À jour ?"});
    ASSERT_TRUE(set) << set.ErrorText();
    auto document = JsonDocument::Parse(client.Get("/store/AppVersion/Android")->body);
    auto fields = document["fields"];
    // The type follows from the text after the equals sign: 124 becomes a number, true a boolean,
    // and other text such as the title stays a string.
    EXPECT_EQ(fields["Version"].GetInt(), 124);
    EXPECT_TRUE(fields["ForceUpdate"].GetBool());
    EXPECT_EQ(fields["Title"].GetString(), "À jour ?");
    EXPECT_FALSE(fields["Message"].GetStringView().empty()) << "other fields are kept";

    // A document is named by exactly two non-empty parts, collection and id; too few, too many or
    // an empty one is refused.
    for (auto bad : {"AppVersion", "/Android", "AppVersion/", "a/b/c"})
        EXPECT_FALSE(Backend::AdminCommands::SetDocument(backend.DataDir(), bad, {"x=1"})) << bad;
    EXPECT_FALSE(Backend::AdminCommands::SetDocument(backend.DataDir(), "a/b", {"novalue"}));

    auto file = backend.DataDir() + "/upload.bin";
    // The explicit length of 12 keeps the zero byte, 6 + 1 + 5; without it the text would end at
    // "bundle". The temporary stream closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(file, std::ios::binary) << std::string("bundle\0bytes", 12);
    auto stored = Backend::AdminCommands::SetObject(backend.DataDir(), "AssetBundles21/Android/0000772148344",
                                                    file, "application/octet-stream", "4");
    ASSERT_TRUE(stored) << stored.ErrorText();
    auto meta = JsonDocument::Parse(client.Get("/files/meta/AssetBundles21/Android/0000772148344")->body);
    EXPECT_EQ(meta["cacheControl"].GetString(), "4");
    EXPECT_EQ(meta["size"].GetInt(), 12);
    // A name that climbs out of the storage folder is refused.
    EXPECT_FALSE(Backend::AdminCommands::SetObject(backend.DataDir(), "../x", file, "", "0"));
}

TEST_F(StoreAndFiles, UploadKeepsCacheControlAndBytes) {
    // Fifteen bytes with a zero, a control byte and one that is not valid UTF-8, to show that
    // content is stored as bytes and not as text.
    std::string bytes("<?xml?>\0\x01\xFF data", 15);
    auto put = [&](const std::string& cacheControl) {
        return client.Put("/files/data/Datasets21/fair.xml", {{"X-Meta-Cache-Control", cacheControl}}, bytes,
                          "application/xml");
    };
    EXPECT_EQ(client.Get("/files/meta/Datasets21/fair.xml")->status, 404);
    auto first = put("0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(JsonDocument::Parse(first->body)["cacheControl"].GetString(), "0");

    // A second upload to the same path replaces the metadata as well.
    put("1");
    auto meta = JsonDocument::Parse(client.Get("/files/meta/Datasets21/fair.xml")->body);
    EXPECT_EQ(meta["cacheControl"].GetString(), "1");
    EXPECT_EQ(meta["name"].GetString(), "fair.xml");
    EXPECT_EQ(meta["path"].GetString(), "Datasets21/fair.xml");
    EXPECT_EQ(meta["contentType"].GetString(), "application/xml");
    EXPECT_EQ(meta["size"].GetInt(), 15);
    auto url = meta["downloadUrl"].GetString();
    auto prefix = "http://127.0.0.1:" + std::to_string(backend.Port());
    // The link is absolute but the client takes a path, so the prefix is cut off below; that is
    // meaningful only if the link starts with it.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    auto download = client.Get(url.substr(prefix.size()).c_str());
    ASSERT_TRUE(download);
    EXPECT_EQ(download->body, bytes);
    EXPECT_EQ(download->get_header_value("Content-Type"), "application/xml");

    auto patched =
        client.Patch("/files/meta/Datasets21/fair.xml", R"({"cacheControl": "2"})", "application/json");
    EXPECT_EQ(JsonDocument::Parse(patched->body)["cacheControl"].GetString(), "2");
    // Changing the metadata leaves the content and its link as they were.
    EXPECT_EQ(client.Get(url.substr(prefix.size()).c_str())->body, bytes);
    EXPECT_EQ(client.Patch("/files/meta/Datasets21/none.xml", R"({"cacheControl": "2"})", "application/json")
                  ->status,
              404);

    // Parent, empty and current-folder segments are each refused with 400, not resolved to another
    // path.
    for (const char* bad : {"/files/data/Datasets21/../secret", "/files/data/a//b", "/files/data/./a"})
        EXPECT_EQ(client.Put(bad, "x", "text/plain")->status, 400) << bad;
    EXPECT_EQ(client.Get("/files/data/Datasets21/none.dat")->status, 404);
}

TEST_F(StoreAndFiles, FaultsHitOnlyTheirRouteAndOnlyAsOftenAsAsked) {
    auto status = [&] { return client.Get("/api/wines?itemsPerPage=1", backend.ApiKey()); };
    ASSERT_EQ(
        client.Post("/_faults", R"({"route": "/api/wines", "status": 503, "times": 2})", "application/json")
            ->status,
        204);
    EXPECT_EQ(status()->status, 503);
    // A request to another route passes and does not use up one of the two faults, so the next
    // wine request still fails and the third succeeds.
    EXPECT_EQ(client.Get("/probe")->status, 200);
    EXPECT_EQ(status()->status, 503);
    EXPECT_EQ(status()->status, 200);

    // The route is matched as a prefix: "/store/" also catches the stock document. The delay holds
    // back the answer but keeps its status.
    client.Post("/_faults", R"({"route": "/store/", "delayMs": 150, "times": 1})", "application/json");
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Get("/store/AppUrl/stock")->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));

    client.Post("/_faults", R"({"route": "/api/wines", "truncate": true, "times": 1})", "application/json");
    auto truncated = status();
    // The client may report an error or hand over a partial body. Either will do; only a 200 with
    // a body that parses would mean nothing was cut.
    EXPECT_FALSE(truncated && truncated->status == 200 && JsonDocument::Parse(truncated->body).Ok());
    // The cut answer announces its whole length and sends half of it, whether sent plain or in gzip.
    for (const char* coding : {"identity", "gzip"}) {
        // The fault is set anew for each coding, since it serves one request.
        client.Post("/_faults", R"({"route": "/api/wines", "truncate": true, "times": 1})",
                    "application/json");
        // A raw connection shows the bytes as they came, where the HTTP client may give just an
        // error for a short body.
        Backend::Testing::RawClient raw(backend.Port());
        raw.Send("GET /api/wines?itemsPerPage=800 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-KEY: " +
                 Backend::Testing::TestSettings().apiKey + "\r\nAccept-Encoding: " + coding + "\r\n\r\n");
        auto answer = raw.Receive(std::chrono::seconds(2));
        auto headEnd = answer.find("\r\n\r\n");
        auto length = answer.find("Content-Length: ");
        ASSERT_NE(headEnd, std::string::npos) << coding;
        ASSERT_NE(length, std::string::npos) << coding;
        // "Content-Length: " has 16 characters, and stoul stops at the carriage return after the
        // digits.
        auto announced = std::stoul(answer.substr(length + 16));
        EXPECT_GT(announced, 1000u) << coding;
        // The 4 bytes are the blank line that ends the headers. The half is rounded down: 5001
        // announced would mean 2500 received.
        EXPECT_EQ(answer.size() - headEnd - 4, announced / 2) << coding;
        EXPECT_TRUE(raw.ClosedByServer()) << coding;
    }

    // With no "times" given, the fault is removed by the DELETE below before the route is tried
    // again.
    client.Post("/_faults", R"({"route": "/probe", "reset": true})", "application/json");
    auto reset = client.Get("/probe");
    EXPECT_FALSE(reset && reset->status == 200 && !reset->body.empty());
    EXPECT_EQ(client.Delete("/_faults")->status, 204);
    EXPECT_EQ(client.Get("/probe")->status, 200);
    // A fault must name its route.
    EXPECT_EQ(client.Post("/_faults", R"({"status": 500})", "application/json")->status, 400);
}

} // namespace
