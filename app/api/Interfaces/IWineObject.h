/*
 * Defines the interface through which the app reads a wine, whatever class stands behind it. Apart
 * from the destructor each method is pure virtual, so an implementation has to supply them all.
 * Texts and lists are returned by value: a caller keeps its own copy, which does not follow later
 * changes. Changes to cart, favourites and history are announced through IWineObjectListener
 * instead.
 */
#pragma once
#include "app/api/Managers/StockStatus.h"
#include "engine/image/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace API::Interfaces {

// Declared only: pointers are all this header needs, so it does not have to include the listener's
// header.
class IWineObjectListener;

// What every screen and list asks of a wine.
class IWineObject {
public:
    // Virtual so that deleting a wine through this interface also runs the destructor of the real
    // class.
    virtual ~IWineObject() = default;

    virtual std::string GetJsonObject() const = 0;
    virtual std::string GetDisplayName() const = 0;
    virtual std::string GetRvfRateString() const = 0;
    virtual float GetRvfRate() const = 0;
    virtual float GetRate() const = 0;
    virtual bool IsRated() const = 0;
    virtual std::string GetPrice() const = 0;
    virtual float GetPriceValue() const = 0;
    virtual int GetId() const = 0;
    virtual std::string GetImagePath() const = 0;
    virtual std::string GetSmallImagePath() const = 0;
    virtual std::string GetCountry() const = 0;
    virtual std::string GetRegion() const = 0;
    virtual std::string GetAlcoholLevel() const = 0;
    virtual std::string GetRvfComment() const = 0;
    virtual std::string GetDomainDescription() const = 0;
    virtual std::string GetDiscount() const = 0;
    virtual std::string GetVolume() const = 0;
    virtual std::string GetVideo() const = 0;
    virtual std::string GetAppellation() const = 0;
    virtual bool IsInFavorites() const = 0;
    virtual bool IsInCart() const = 0;
    virtual int GetCartAmount() const = 0;
    virtual bool IsPepite() const = 0;
    virtual std::vector<std::shared_ptr<Engine::Sprite>> GetPictosForMiniatures() const = 0;
    virtual std::vector<std::shared_ptr<Engine::Sprite>> GetPictosForThumbnails() const = 0;
    virtual std::vector<std::string> GetMediaImage() const = 0;
    // The raw pointer carries no ownership. A listener should be removed, with the same pointer,
    // before it is destroyed.
    virtual void AddWineObjectListener(IWineObjectListener* wineObjectListener) = 0;
    virtual void RemoveWineObjectListener(IWineObjectListener* wineObjectListener) = 0;
    virtual std::string GetTemperatureInfos() const = 0;
    virtual std::string GetDressInfos() const = 0;
    virtual std::string GetNoseInfos() const = 0;
    virtual std::string GetMouthInfos() const = 0;
    virtual std::string GetPairingInfos() const = 0;
    virtual std::string GetStructureInfos() const = 0;
    virtual std::string GetExpressionInfos() const = 0;
    virtual int GetStructureMark() const = 0;
    virtual int GetAromeMark() const = 0;
    virtual std::vector<std::string> GetMealPictos() const = 0;
    virtual std::string GetUrl() const = 0;
    virtual int GetYear() const = 0;
    virtual std::string GetDetails() const = 0;
    virtual std::string GetGarde() const = 0;
    virtual std::string GetColor() const = 0;
    virtual std::string GetEan() const = 0;
    virtual std::string GetMedalDescription() const = 0;
    // The one getter that is not const: an implementation may change its state while answering,
    // and it cannot be called through a const wine.
    virtual Managers::StockStatus GetStockStatus() = 0;
    virtual bool ShouldDisplayPrice() const = 0;
};

} // namespace API::Interfaces
