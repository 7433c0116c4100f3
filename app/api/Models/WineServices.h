#pragma once
#include "app/api/Managers/StockStatus.h"
#include "engine/image/Sprite.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace API::Models {

class Wine;

// How a wine reaches the managers that know about it (ratings, favourites, cart, pictograms, stock). Each
// manager fills in its part when it is created and clears it when it goes; an empty part answers "nothing".
struct WineServices {
    std::function<float(int id)> rating;
    std::function<bool(int id)> isInFavorites;
    std::function<bool(const Wine&)> isInCart;
    std::function<int(const Wine&)> cartAmount;
    std::function<std::vector<std::shared_ptr<Engine::Sprite>>(std::span<const std::string_view> keys)>
        pictos;
    std::function<void(const std::string& ean, std::function<void(Managers::StockStatus)> callback)>
        stockStatus;

    static WineServices& Current();
};

} // namespace API::Models
