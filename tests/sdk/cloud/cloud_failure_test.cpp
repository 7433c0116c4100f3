/*
 * Checks that cloud tasks end as faulted, with an error that tells the cause, when the backend is
 * stopped, returns errors, sends the wrong content or cuts the connection. Kinds lists the
 * requests as functions that start nothing until they are run. A test therefore breaks the backend
 * first, then runs them one by one through Fault, which steps frames until the task ends and
 * returns its error text. Tests that need a special address or route make their own requests.
 */
#include "tests/sdk/cloud/CloudFixture.h"

#include "backend/admin/AdminCommands.h"
#include "tests/support/engine/TempFolder.h"

#include <fstream>

namespace {

// Every kind of cloud task, reduced to its error text (empty when it did not fault).
class CloudFailureTest : public Testing::CloudFixture {
protected:
    // The function takes the fixture as an argument, so one list can hold tasks of different
    // result types, all reduced to a string.
    struct Kind {
        const char* name;
        std::function<std::string(CloudFailureTest&)> run;
    };

    // A task that succeeds gives an empty string, so a test looking for words in the error fails
    // on it as it should.
    template <class T> std::string Fault(const Sdk::Cloud::Task<T>& task) {
        Await(task);
        return task.IsFaulted() ? task.Error() : std::string();
    }

    std::vector<Kind> Kinds() {
        // The upload needs a real file, or it could fail for want of one instead of because of the
        // backend. The temporary stream closes at the end of this statement, so the bytes are on
        // disk before any request runs.
        std::ofstream(temp / "upload.bin") << "bytes";
        return {
            {"document", [](auto& t) { return t.Fault(t.Store().Document("AppUrl", "stock").Get()); }},
            {"collection", [](auto& t) { return t.Fault(t.Store().Collection("home_page").Get()); }},
            {"query",
             [](auto& t) {
                 return t.Fault(t.Store().Collection("headband").WhereEqualTo("IsActive", true).Get());
             }},
            {"metadata", [](auto& t) { return t.Fault(t.Files().Reference("zev21/a.xml").GetMetadata()); }},
            {"download address",
             [](auto& t) { return t.Fault(t.Files().Reference("zev21/a.xml").GetDownloadUrl()); }},
            {"download",
             [](auto& t) {
                 return t.Fault(t.Files().Reference("zev21/a.xml").DownloadToFile(t.temp / "a.xml"));
             }},
            {"upload",
             [](auto& t) {
                 return t.Fault(t.Files().Reference("zev21/a.xml").UploadFile(t.temp / "upload.bin", {}));
             }},
        };
    }

    // Returns void because ASSERT_TRUE needs that. The 204 reply has arrived before this returns,
    // so the fault is set before the next request starts.
    void Inject(const std::string& fault) {
        auto reply = backend.Client().Post("/_faults", fault, "application/json");
        ASSERT_TRUE(reply && reply->status == 204);
    }

    Testing::TempFolder temp;
};

TEST_F(CloudFailureTest, AStoppedBackendFaultsEveryKindOfTask) {
    backend.Stop();
    for (const auto& kind : Kinds()) {
        auto error = kind.run(*this);
        // The two words are looked for separately, so the wording between them may vary.
        EXPECT_NE(error.find("Cannot"), std::string::npos) << kind.name << ": " << error;
        EXPECT_NE(error.find("connect"), std::string::npos) << kind.name << ": " << error;
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "a.xml"));
}

TEST_F(CloudFailureTest, AServerErrorFaultsEveryKindOfTaskWithItsStatus) {
    // One fault for each client's route: document, collection and query go to /store, the other
    // four kinds to /files. Each fault has to last for several requests, as it is injected only
    // once.
    Inject(R"({"route": "/store", "status": 503})");
    Inject(R"({"route": "/files", "status": 500})");
    for (const auto& kind : Kinds()) {
        auto error = kind.run(*this);
        EXPECT_TRUE(error.find("HTTP 503") != std::string::npos ||
                    error.find("HTTP 500") != std::string::npos)
            << kind.name << ": " << error;
        EXPECT_NE(error.find("injected fault"), std::string::npos) << kind.name << ": " << error;
    }
}

TEST_F(CloudFailureTest, AMalformedReplyFaultsWithoutThrowing) {
    // The shop and media pages answer 200 with HTML and PNG bytes where JSON is expected.
    Sdk::Cloud::DocumentStore pages(BaseUrl() + "/media/");
    // The base address and the two names join to /media/wines/1.png, so an ordinary document read
    // receives an image with a success status.
    auto document = Await(pages.Document("wines", "1.png").Get());
    ASSERT_TRUE(document.IsFaulted());
    EXPECT_NE(document.Error().find("malformed reply"), std::string::npos) << document.Error();

    auto list = Await(Sdk::Cloud::DocumentStore(BaseUrl() + "/").Collection("probe").Get());
    ASSERT_TRUE(list.IsFaulted());
    EXPECT_NE(list.Error().find("malformed reply"), std::string::npos) << list.Error();

    // A JSON object that is not an object's metadata: the document store's answer for "meta/x".
    auto set = Backend::AdminCommands::SetDocument(backend.DataDir(), "meta/x", {"a=1"});
    ASSERT_TRUE(set) << set.ErrorText();
    // Pointing the file client at /store/ makes its metadata request for "x" land on the document
    // meta/x just written. The reply parses as JSON, so only a check of its contents can reject
    // it.
    auto meta = Await(Sdk::Cloud::FileStorage(BaseUrl() + "/store/").Reference("x").GetMetadata());
    ASSERT_TRUE(meta.IsFaulted());
    EXPECT_NE(meta.Error().find("malformed reply"), std::string::npos) << meta.Error();
}

TEST_F(CloudFailureTest, ACutConnectionFaultsTheDownloadAndWritesNothing) {
    // Only the data route is cut, so the failure strikes the transfer of the file's bytes.
    Inject(R"({"route": "/files/data", "reset": true})");
    auto error = Fault(Files().Reference("zev21/a.xml").DownloadToFile(temp / "a.xml"));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(temp / "a.xml"));
    // A partial file beside the target must not be left behind either.
    EXPECT_FALSE(std::filesystem::exists(temp / "a.xml.part"));
}

} // namespace
