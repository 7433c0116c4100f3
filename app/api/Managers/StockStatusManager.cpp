/*
 * Answers whether a bottle is in stock by asking a web service whose address and token are first
 * read from a cloud document. OnStart begins that read; a lookup waits until it has succeeded,
 * sends one request and hands the resulting status to its callback. From OnCreate to OnDestroy the
 * lookup is also lent to the wine models through WineServices, which is how a wine asks for its
 * own stock.
 */
#include "app/api/Managers/StockStatusManager.h"

#include "app/api/Models/WineServices.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "sdk/cloud/DocumentStore.h"

namespace Managers {

void StockStatusManager::OnCreate() {
    API::Models::WineServices::Current().stockStatus = [this](const std::string& ean,
                                                              StatusCallback callback) {
        GetStockStatusForEan(ean, std::move(callback));
    };
}

// The function set in OnCreate holds this manager's address, so it must not stay behind once the
// manager is gone.
void StockStatusManager::OnDestroy() { API::Models::WineServices::Current().stockStatus = nullptr; }

void StockStatusManager::OnStart() { StartRoutine(GetURL()); }

Engine::Routine StockStatusManager::GetURL() {
    const Sdk::Cloud::DocumentStore store(Static::AppData::Settings().DocumentStoreUrl);
    const auto reply = co_await store.Document("AppUrl", "stock").Get();
    if (!reply.IsCompletedSuccessfully()) {
        Engine::Log::Error(reply.Error());
        co_return;
    }
    _url = reply.Result().Get("url").AsString();
    _token = reply.Result().Get("token").AsString();
    // Set last: a waiting Lookup goes on once this is true and reads both strings.
    _initialized = true;
}

void StockStatusManager::GetStockStatusForEan(const std::string& ean, StatusCallback callback) {
    StartRoutine(Lookup(ean, std::move(callback)));
}

// The ean is taken by value because the routine may still be waiting after the caller's string has
// gone.
Engine::Routine StockStatusManager::Lookup(std::string ean, StatusCallback callback) {
    if (!_initialized) co_await Engine::Until{[this] { return _initialized; }};
    // Straight to the stock service: none of the catalogue API's headers.
    auto request = Engine::Net::WebRequest::Get(_url + ean);
    request->SetRequestHeader("Accept", "application/json");
    if (!_token.empty()) request->SetRequestHeader("X-AUTH-TOKEN", _token);
    request->SetTimeLimit(TimeLimit);
    GetStockStatusCallback(co_await request->SendWebRequest(), callback);
}

void StockStatusManager::GetStockStatusCallback(Engine::Net::WebRequest& webRequest,
                                                const StatusCallback& callback) const {
    Status status;
    if (webRequest.IsHttpError() || !webRequest.GetError().empty()) {
        Engine::Log::Error(webRequest.GetError());
        Engine::Log::Error(webRequest.GetUrl());
        // The service answers 404 for a bottle it does not know: sold in shops only. Decided on the status
        // itself, since a reason phrase or a transport message may hold those digits too.
        status = webRequest.IsHttpError() && webRequest.GetStatusCode() == 404 ? Status::ShopOnly
                                                                               : Status::Unknown;
    } else {
        status = ParsedStockStatus(webRequest.GetText());
    }
    if (callback) callback(status);
}

StockStatus StockStatusManager::ParsedStockStatus(std::string_view data) const {
    const auto document = Engine::Json::JsonDocument::Parse(data);
    // A reply without a readable count falls back to 0 and so ends as Unavailable, not Unknown.
    const std::int64_t stock = document["currentStock"].GetInt(0);
    // With the limit at 30, a stock of 31 is Available, 30 down to 1 is LowStok, and 0 is
    // Unavailable.
    if (stock > lowStockItemCount) return Status::Available;
    if (stock < 1) return Status::Unavailable;
    return Status::LowStok;
}

} // namespace Managers
