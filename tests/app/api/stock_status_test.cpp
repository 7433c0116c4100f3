/*
 * Checks how StockStatusManager learns the address and token of the stock service from a stored
 * document, then looks up bottles and turns each reply into a status. Start() registers the
 * document's reply and creates the component, which asks for the document by itself. A lookup
 * asked before the document arrives waits for it, and without the document it gets no answer. The
 * last test follows the same path from a Wine, which finds the manager through the shared
 * WineServices.
 */
#include "app/api/Managers/StockStatusManager.h"
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "engine/core/SceneObject.h"
#include "tests/support/app/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::Net::FakeTransport;
using Engine::Net::HttpHeader;
using Engine::Net::NetworkError;
using Managers::StockStatus;
using Managers::StockStatusManager;

constexpr const char* StockUrl = "http://stock.test/stock/";
const std::string DocumentUrl = std::string(Testing::CatalogueFixture::StoreUrl) + "AppUrl/stock";
const std::string Document =
    R"({"id": "stock", "fields": {"url": "http://stock.test/stock/", "token": "s3cret"}})";

struct StockStatusTest : ::testing::Test {
    Testing::CatalogueFixture net;
    StockStatusManager* stock = nullptr;

    // The reply is registered before the component exists, so it is in place whenever the
    // component sends its request.
    void Start(FakeTransport::Response document = {.body = Document}) {
        net.Respond(DocumentUrl, std::move(document));
        stock = &net.harness.EmptyScene("Main").CreateObject("Stock").AddComponent<StockStatusManager>();
    }
    // Runs a fixed number of frames; nullopt means that the callback did not run within them.
    // Right after Start() the frames have to cover the document as well as the lookup.
    std::optional<StockStatus> Ask(const std::string& ean, int frames = 6) {
        std::optional<StockStatus> status;
        stock->GetStockStatusForEan(ean, [&](StockStatus s) { status = s; });
        net.Settle(frames);
        return status;
    }
    void TearDown() override { API::Models::WineServices::Current() = {}; }
};

TEST_F(StockStatusTest, TheStockLevelGivesTheStatus) {
    Start();
    // The default limit is 30 and belongs to the low range: 31 is available, 30 down to 1 is low,
    // 0 and below is unavailable. A missing number or an unreadable body gives the same status as
    // 0, not Unknown.
    const std::pair<const char*, StockStatus> cases[] = {
        {R"({"currentStock": 31})", StockStatus::Available},
        {R"({"currentStock": 30})", StockStatus::LowStok},
        {R"({"currentStock": 1})", StockStatus::LowStok},
        {R"({"currentStock": 0})", StockStatus::Unavailable},
        {R"({"currentStock": -4})", StockStatus::Unavailable},
        {R"({})", StockStatus::Unavailable},
        {R"(not json)", StockStatus::Unavailable},
    };
    for (const auto& [body, expected] : cases) EXPECT_EQ(stock->ParsedStockStatus(body), expected) << body;
    // The limit is read at each call, so a change applies at once: with 5, a stock of 6 is
    // available and 5 is low.
    stock->lowStockItemCount = 5;
    EXPECT_EQ(stock->ParsedStockStatus(R"({"currentStock": 6})"), StockStatus::Available);
    EXPECT_EQ(stock->ParsedStockStatus(R"({"currentStock": 5})"), StockStatus::LowStok);
}

TEST_F(StockStatusTest, ALookupGoesStraightToTheStockServiceWithItsTokenOnly) {
    Start();
    net.Respond(std::string(StockUrl) + "3760000000017", {.body = R"({"currentStock": 120})"});
    EXPECT_EQ(Ask("3760000000017"), StockStatus::Available);
    // Request 0 is the document and request 1 the lookup.
    ASSERT_EQ(net.fake->Sent().size(), 2u);
    const auto& sent = net.fake->Sent()[1];
    EXPECT_EQ(sent.url, std::string(StockUrl) + "3760000000017");
    // The full list is compared to show that the app's own headers, its API key among them, do not
    // go to the stock service.
    EXPECT_EQ(sent.headers.Items(),
              (std::vector<HttpHeader>{{"Accept", "application/json"}, {"X-AUTH-TOKEN", "s3cret"}}));
    EXPECT_EQ(sent.timeLimit, 15.0);
    EXPECT_FALSE(net.harness.Log().Contains("s3cret")) << "the token is never logged";
}

TEST_F(StockStatusTest, ALookupAskedBeforeTheAddressArrivesIsSentWhenItArrives) {
    // Has to be set before Start(), so that the request for the document stays in flight and the
    // manager has no address yet.
    net.fake->SetHold(true);
    Start();
    std::optional<StockStatus> status;
    net.harness.Step();
    stock->GetStockStatusForEan("3760000000024", [&](StockStatus s) { status = s; });
    net.Settle(10);
    ASSERT_EQ(net.fake->InFlight().size(), 1u) << "only the document is asked for";
    EXPECT_FALSE(stock->IsInitialized());
    // Registered before the document is released, since the waiting lookup goes out as soon as the
    // address is known.
    net.Respond(std::string(StockUrl) + "3760000000024", {.body = R"({"currentStock": 12})"});
    // Switched off before the document is completed, otherwise the lookup that follows would be
    // held back in its turn.
    net.fake->SetHold(false);
    net.fake->Complete(*net.fake->InFlight()[0]);
    net.Settle(6);
    EXPECT_TRUE(stock->IsInitialized());
    EXPECT_EQ(status, StockStatus::LowStok);
}

TEST_F(StockStatusTest, FailedLookupsAreLoggedAndReadAsShopOnlyForA404Status) {
    Start();
    struct Case {
        const char* ean;
        FakeTransport::Response response;
        StockStatus expected;
    };
    // Only a status of 404 means ShopOnly. The rows "503" and "port" carry 404 in their text alone
    // and must give Unknown, so the status decides and not the message.
    const Case cases[] = {
        {"404", {.status = 404, .body = "{}"}, StockStatus::ShopOnly},
        {"500", {.status = 500, .body = "{}"}, StockStatus::Unknown},
        {"401", {.status = 401}, StockStatus::Unknown},
        {"503", {.status = 503, .reason = "Upstream 404 Not Found"}, StockStatus::Unknown},
        {"port",
         {.status = 0,
          .failure = NetworkError::NoConnection,
          .reason = "Failed to connect to stock.test port 404"},
         StockStatus::Unknown},
        {"down", FakeTransport::Failure(NetworkError::NoConnection), StockStatus::Unknown},
        {"slow", {.body = R"({"currentStock": 50})", .delay = 20}, StockStatus::Unknown},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the two errors counted below belong to this lookup alone.
        net.harness.Log().Clear();
        const std::string url = std::string(StockUrl) + c.ean;
        net.Respond(url, c.response);
        std::optional<StockStatus> status;
        stock->GetStockStatusForEan(c.ean, [&](StockStatus s) { status = s; });
        // 16 seconds go past the limit of 15 but not as far as the 20 of the row "slow", which
        // therefore ends as a timeout although its reply would say 50 in stock.
        net.harness.Advance(16);
        EXPECT_EQ(status, c.expected) << c.ean;
        EXPECT_EQ(net.harness.Log().Count(Engine::LogLevel::Error), 2) << c.ean;
        EXPECT_TRUE(net.harness.Log().Contains(url, Engine::LogLevel::Error)) << c.ean;
    }
}

TEST_F(StockStatusTest, WithoutItsAddressALookupNeverAnswers) {
    Start({.status = 500, .body = R"({"error": "down"})"});
    // 30 frames instead of 6, to show that the answer is not merely late.
    EXPECT_EQ(Ask("3760000000017", 30), std::nullopt);
    EXPECT_FALSE(stock->IsInitialized());
    EXPECT_EQ(net.fake->Sent().size(), 1u);
    EXPECT_GE(net.harness.Log().Count(Engine::LogLevel::Error), 1);
}

TEST_F(StockStatusTest, AFairWineAsksTheManagerOnceAndKeepsTheAnswer) {
    Start();
    net.Respond(std::string(StockUrl) + "3760000000031", {.body = R"({"currentStock": 0})"});
    API::Models::Wine wine(R"({"idVantor": "ZEV21-0001", "ean": "3760000000031"})");
    std::optional<StockStatus> heard;
    // Added before the status is asked for, so the handler is in place when the answer comes.
    wine.onStockStatusReceived.Add([&](StockStatus s) { heard = s; });
    // The first call returns Unknown and starts the lookup; the real status arrives later through
    // the event and is then kept in the wine.
    EXPECT_EQ(wine.GetStockStatus(), StockStatus::Unknown) << "asked lazily";
    net.Settle(6);
    EXPECT_EQ(heard, StockStatus::Unavailable);
    EXPECT_EQ(wine.GetStockStatus(), StockStatus::Unavailable);
    // The document and one lookup: the second GetStockStatus() read the kept answer and sent
    // nothing.
    EXPECT_EQ(net.fake->Sent().size(), 2u);

    Engine::Destroy(stock->GetSceneObject());
    net.harness.Step();
    EXPECT_FALSE(API::Models::WineServices::Current().stockStatus) << "the hook goes with the manager";
}

} // namespace
