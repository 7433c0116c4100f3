/*
 * Tests the storage of downloaded bundles at two levels. The first tests call the cache directly:
 * a bundle is found under its address and exact version, and a store that fails its checks leaves
 * the earlier copy in place. The BundleRequests tests go through the engine's web requests with a
 * fake transport, and count what it was sent to tell a cache hit from a download. There a request
 * has to be stepped through frames by the harness before its result can be read.
 */
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tests/engine/bundles/BundleFixture.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

using Engine::Bundles::BundleCache;
using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;
using Engine::Net::WebRequest;
using Testing::BundleFixture;

// The fake transport answers this address in the request tests, so no server has to listen on it.
constexpr const char* Url = "http://127.0.0.1:1/files/data/AssetBundles21/Android/ZEV21_test?token=abc";

TEST(BundleCache, KeepsOneVersionPerAddress) {
    Testing::TempFolder folder;
    BundleCache cache(folder / "bundles");
    const std::string bundle = BundleFixture::Pack(BundleFixture::GoodFiles());
    EXPECT_FALSE(cache.Find(Url, 1));
    // A checksum of 0 lets the bundle in without a CRC to compare, which the cases below also rely
    // on.
    ASSERT_TRUE(cache.Store(Url, 1, 0, bundle));
    EXPECT_EQ(cache.StoredVersion(Url), 1u);
    EXPECT_EQ(cache.Find(Url, 1), bundle);
    EXPECT_FALSE(cache.Find(Url, 2)) << "a moved version is not served";
    EXPECT_FALSE(cache.Find("http://127.0.0.1:1/other", 1));
    ASSERT_TRUE(cache.Store(Url, 2, 0, bundle));
    // Storing version 2 took the place of version 1, so the older one is no longer found although
    // it was never removed by name.
    EXPECT_FALSE(cache.Find(Url, 1));
    EXPECT_TRUE(cache.Find(Url, 2));
}

TEST(BundleCache, RefusesADownloadThatFailsItsCheck) {
    Testing::TempFolder folder;
    BundleCache cache(folder / "bundles");
    const std::string bundle = BundleFixture::Pack(BundleFixture::GoodFiles());
    ASSERT_TRUE(cache.Store(Url, 1, 0, bundle));
    // The checksum covers the bytes of the whole packed bundle, not those of the files inside it.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bundle.data()), static_cast<uInt>(bundle.size())));
    struct Case {
        std::string bytes;
        std::uint32_t checksum;
        const char* error;
    };
    // Each case trips a different check. The first two pass 0 as checksum so that the content is
    // what gets refused, and the third has good content with one bit of its CRC flipped, which can
    // never match.
    for (const Case& c :
         {Case{"<html>proxy error</html>", 0, "no content bundle"},
          Case{BundleFixture::Pack({{"x.txt", "x"}}), 0, "no manifest"}, Case{bundle, crc ^ 1u, "CRC-32"}}) {
        // The refused store asks for version 2 while version 1 is held, so a store that cleared
        // the old entry too early would show up in the Find below.
        auto stored = cache.Store(Url, 2, c.checksum, c.bytes);
        ASSERT_FALSE(stored);
        EXPECT_NE(stored.ErrorText().find(c.error), std::string::npos) << stored.ErrorText();
        // What was kept before stays, and no partial file is left behind.
        EXPECT_EQ(cache.Find(Url, 1), bundle);
        for (const auto& entry : std::filesystem::directory_iterator(cache.Folder()))
            EXPECT_NE(entry.path().extension(), ".part");
    }
    // The same bytes and version with the right CRC are accepted, so the refusals above left
    // nothing behind that blocks a later store.
    EXPECT_TRUE(cache.Store(Url, 2, crc, bundle));
}

// Requests through the engine's web requests, with the cache installed in a temporary data folder.
struct BundleRequests : testing::Test {
    // The harness is declared first because members are initialised in order and the requests
    // reference is taken from its runtime.
    Testing::Harness harness;
    Testing::TempFolder folder;
    // Shared with the web requests, so a test can still script answers and count what was sent
    // after handing it over.
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    Engine::Net::WebRequests& requests = harness.GetRuntime().Service<Engine::Net::WebRequests>();
    void SetUp() override {
        requests.SetTransport(transport);
        Engine::Bundles::ContentBundles::Install(requests, folder / "bundles");
    }
    // Sends one request and steps two frames, by which time it must be done. It checks with EXPECT
    // because GoogleTest's ASSERT macros need a function that returns void.
    std::shared_ptr<WebRequest> Fetch(std::uint32_t version) {
        auto request = WebRequest::GetContentBundle(Url, version);
        request->SendWebRequest(WebRequest::Callback{});
        harness.Step(2);
        EXPECT_TRUE(request->IsDone());
        return request;
    }
};

TEST_F(BundleRequests, DownloadsOnlyWhenTheVersionMoved) {
    transport->Respond(HttpMethod::Get, Url, {.body = BundleFixture::Pack(BundleFixture::GoodFiles())});
    auto first = Fetch(5);
    ASSERT_TRUE(first->GetError().empty()) << first->GetError();
    ASSERT_NE(first->GetDecoded<Engine::Bundles::ContentBundle>(), nullptr);
    EXPECT_EQ(first->GetDecoded<Engine::Bundles::ContentBundle>()->GetName(), "ZEV21_test");
    // This count is the baseline: it stays at 1 for a cache hit and goes to 2 for the next real
    // download.
    EXPECT_EQ(transport->Sent().size(), 1u);

    // Same version, even offline: from the cache, the transport never asked.
    requests.SetNetwork(Engine::Net::WebRequests::Network::Offline);
    auto again = Fetch(5);
    ASSERT_NE(again->GetDecoded<Engine::Bundles::ContentBundle>(), nullptr);
    EXPECT_EQ(transport->Sent().size(), 1u);

    requests.SetNetwork(Engine::Net::WebRequests::Network::Online);
    // Version 6 is not the one stored, so the transport is asked again. The answer registered at
    // the top serves this request too.
    auto moved = Fetch(6);
    ASSERT_NE(moved->GetDecoded<Engine::Bundles::ContentBundle>(), nullptr);
    EXPECT_EQ(transport->Sent().size(), 2u);
}

TEST_F(BundleRequests, ADownloadThatIsNoBundleFailsAndIsNotKept) {
    // No status is given here, so the request fails because of its body and not because of an HTTP
    // error.
    transport->Respond(HttpMethod::Get, Url, {.body = "<html>maintenance</html>"});
    auto request = Fetch(1);
    EXPECT_EQ(request->GetDecoded<Engine::Bundles::ContentBundle>(), nullptr);
    EXPECT_NE(request->GetError().find("no content bundle"), std::string::npos) << request->GetError();
    // The result is ignored. This second fetch of the same version exists to show in the count
    // whether the first one was kept.
    Fetch(1);
    EXPECT_EQ(transport->Sent().size(), 2u) << "nothing was cached, so it is asked again";
}

TEST_F(BundleRequests, AnHttpErrorKeepsItsFlags) {
    transport->Respond(HttpMethod::Get, Url, {.status = 404});
    auto request = Fetch(1);
    EXPECT_TRUE(request->IsHttpError());
    EXPECT_EQ(request->GetDecoded<Engine::Bundles::ContentBundle>(), nullptr);
}

} // namespace
