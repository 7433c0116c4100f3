#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/api/Interfaces/IWineObjectListener.h"
#include "app/api/Models/WineFields.h"
#include "engine/core/Event.h"
#include "engine/core/ListenerList.h"
#include "engine/json/JsonValue.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace API::Models {

// One catalogue wine, built from a wine resource of the catalogue API (French keys). Immutable after
// construction except for its stock status, its stock event and its listeners. Its texts and lists live in
// one block (a record costs two allocations, not one per text and per list).
class Wine : public Interfaces::IWineObject, public WineFields {
public:
    // The JSON text of one wine resource, or a record JSON written by GetJsonObject.
    explicit Wine(std::string_view data);
    // One element of an answer already parsed.
    explicit Wine(Engine::Json::JsonValue json);
    Wine(const Wine&) = delete;
    Wine& operator=(const Wine&) = delete;

    // Other records of the same wines (each one a Wine), sharing their texts: each with its own stock status
    // (unknown), stock event and listeners, so that what one holder adds to a record never reaches another.
    // Made together and freed together, when the last of them is let go.
    static std::vector<std::shared_ptr<Interfaces::IWineObject>>
    NewRecords(std::span<const std::shared_ptr<Interfaces::IWineObject>> wines);

    Managers::StockStatus stockStatus = Managers::StockStatus::Unknown;

    // Raised when a stock status asked for lazily arrives.
    Engine::Event<Managers::StockStatus> onStockStatusReceived;

    std::string GetJsonObject() const override;
    std::string GetDisplayName() const override;
    std::string GetRvfRateString() const override;
    float GetRvfRate() const override { return rvfMark; }
    float GetRate() const override;
    bool IsRated() const override { return GetRate() > -1; }
    std::string GetPrice() const override;
    float GetPriceValue() const override { return price; }
    int GetId() const override { return id; }
    std::string GetImagePath() const override { return std::string(coverImagePath); }
    std::string GetSmallImagePath() const override {
        return smallCoverPath.empty() ? GetImagePath() : std::string(smallCoverPath);
    }
    std::string GetCountry() const override;
    std::string GetRegion() const override;
    std::string GetAlcoholLevel() const override;
    std::string GetRvfComment() const override;
    std::string GetDomainDescription() const override;
    std::string GetDiscount() const override { return zev21 ? std::string(promo) : ""; }
    std::string GetVolume() const override { return std::string(volume); }
    std::string GetVideo() const override {
        return videosPath.empty() ? "" : std::string(videosPath.front());
    }
    std::string GetAppellation() const override { return std::string(appellation); }
    bool IsInFavorites() const override;
    bool IsInCart() const override;
    int GetCartAmount() const override;
    bool IsPepite() const override { return pictoPepite; }
    std::vector<std::shared_ptr<Engine::Sprite>> GetPictosForMiniatures() const override;
    std::vector<std::shared_ptr<Engine::Sprite>> GetPictosForThumbnails() const override;
    std::vector<std::string> GetMediaImage() const override {
        return {mediaImagesPath.begin(), mediaImagesPath.end()};
    }
    void AddWineObjectListener(Interfaces::IWineObjectListener* wineObjectListener) override;
    void RemoveWineObjectListener(Interfaces::IWineObjectListener* wineObjectListener) override;
    std::string GetTemperatureInfos() const override { return std::string(temperature); }
    std::string GetDressInfos() const override { return std::string(dress); }
    std::string GetNoseInfos() const override { return std::string(nose); }
    std::string GetMouthInfos() const override { return std::string(mouth); }
    std::string GetPairingInfos() const override { return std::string(pairing); }
    std::string GetStructureInfos() const override { return std::string(structure); }
    std::string GetExpressionInfos() const override { return std::string(expression); }
    int GetStructureMark() const override { return structureMark; }
    int GetAromeMark() const override { return aromeMark; }
    std::vector<std::string> GetMealPictos() const override {
        return {pictosFoodList.begin(), pictosFoodList.end()};
    }
    std::string GetUrl() const override;
    int GetYear() const override;
    std::string GetDetails() const override;
    std::string GetGarde() const override;
    std::string GetColor() const override { return std::string(color); }
    std::string GetEan() const override { return std::string(ean); }
    std::string GetMedalDescription() const override { return std::string(pictoMedailleText); }
    Managers::StockStatus GetStockStatus() override;
    bool ShouldDisplayPrice() const override { return zev21; }

    void OnStockStatusReceived(Managers::StockStatus status);

    // Called by the list managers on the record itself; each tells every listener, in registration order.
    void OnAddedToCart();
    void OnRemovedFromCart();
    void OnCartAmountChanged();
    void OnAddedToFavorites();
    void OnRemoveFromFavorites();
    void OnAddedToHistory();
    void OnRemoveFromHistory();

private:
    explicit Wine(const WineFields& fields) : WineFields(fields) {}
    void Read(Engine::Json::JsonValue json);
    void Notify(void (Interfaces::IWineObjectListener::*operation)());

    Engine::ListenerList<Interfaces::IWineObjectListener> _wineObjectListeners;
    // Guards the stock callback: a status arriving after the wine is gone is dropped.
    // Made on the first stock request: most records never ask.
    std::shared_ptr<Wine*> _self;
};

} // namespace API::Models
