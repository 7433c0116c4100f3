/*
 * Holds the cart's lines twice: a vector keeps the order of adding, a map finds a line by wine id.
 * Both share the same CartItem objects, so a count set through one is seen through the other, and
 * each line must enter and leave both together. An edit changes the containers first, then tells
 * the wine's record, then the callback, so listeners read the new state. Edits do not save by
 * themselves. Loading parses each saved line, looks its wine up and ends in AddItem.
 */
#include "app/lists/Cart/Models/Cart.h"

#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/core/Static/SaveSystem.h"
#include "app/lists/Cart/Models/CartItemJson.h"
#include "engine/core/Log.h"
#include "engine/json/JsonWriter.h"

#include <algorithm>
#include <limits>

namespace Cart::Models {

namespace {

// Null when the wine is not an API::Models::Wine, so callers test the result before telling it
// anything.
API::Models::Wine* Record(const Cart::WinePtr& wine) { return dynamic_cast<API::Models::Wine*>(wine.get()); }

void LogNoWine() { Engine::Log::Error("No Wine found"); }

} // namespace

// Raises no callback and tells no wine record; whoever clears the cart refreshes what depends on
// it.
void Cart::ClearCart() {
    _lines.clear();
    _cartItemsDict.clear();
}

Cart::LinePtr Cart::Find(const WinePtr& wineObject) const {
    return wineObject ? GetRelatedCartItem(wineObject->GetId()) : nullptr;
}

Cart::LinePtr Cart::GetRelatedCartItem(int id) const {
    const auto found = _cartItemsDict.find(id);
    return found == _cartItemsDict.end() ? nullptr : found->second;
}

void Cart::AddItem(const WinePtr& wineObject, int count) {
    if (!wineObject) return;
    // A second line for the same id would break the one-line-per-wine rule. The bottles go to the
    // existing line instead, and listeners then get onItemCountChanged rather than onCartChanged.
    if (Find(wineObject)) {
        IncreaseItemCount(wineObject, count);
        return;
    }
    auto line = std::make_shared<CartItem>(wineObject, count);
    _lines.push_back(line);
    _cartItemsDict.emplace(wineObject->GetId(), std::move(line));
    if (auto* record = Record(wineObject)) record->OnAddedToCart();
    if (onCartChanged) onCartChanged(wineObject);
}

void Cart::RemoveItem(const WinePtr& wineObject) {
    // This shared pointer keeps the line alive through both erases; std::erase then finds it in
    // the vector by pointer, not by content.
    const LinePtr line = Find(wineObject);
    if (!line) return LogNoWine();
    _cartItemsDict.erase(wineObject->GetId());
    std::erase(_lines, line);
    if (auto* record = Record(wineObject)) record->OnRemovedFromCart();
    if (onCartChanged) onCartChanged(wineObject);
}

void Cart::IncreaseItemCount(const WinePtr& wineObject, int count) {
    const LinePtr line = Find(wineObject);
    if (!line) return LogNoWine();
    // Compares with the room left, because the sum itself could overflow. A line holding
    // 2147483640 has room for 7: adding 7 passes, adding 8 is refused and the count stays.
    if (count > std::numeric_limits<int>::max() - line->count) {
        Engine::Log::Warning("A cart line cannot hold more bottles than " + std::to_string(line->count));
        return;
    }
    line->SetCount(line->count + count);
    if (auto* record = Record(wineObject)) record->OnCartAmountChanged();
    if (onItemCountChanged) onItemCountChanged(wineObject);
}

void Cart::DecreaseItemCount(const WinePtr& wineObject) {
    const LinePtr line = Find(wineObject);
    if (!line) return LogNoWine();
    const int left = line->count - 1;
    // No line stays at zero: from 2 bottles one is left, from 1 the line goes. Without a removal
    // callback the model takes the line out itself.
    if (left <= 0) {
        if (removeWineFromCart)
            removeWineFromCart(wineObject);
        else
            RemoveItem(wineObject);
        return;
    }
    line->SetCount(left);
    if (auto* record = Record(wineObject)) record->OnCartAmountChanged();
    if (onItemCountChanged) onItemCountChanged(wineObject);
}

std::string Cart::GetJson() const {
    // Must come before the loop: with no lines, the closing step below would overwrite the opening
    // brace.
    if (_lines.empty()) return "";
    std::string json = "{";
    for (const LinePtr& line : _lines) {
        // Quoted as JSON, so that an EAN with a quote in it cannot break the text.
        Engine::Json::JsonWriter::AppendQuoted(json, line->wineObject->GetEan());
        json += ':' + std::to_string(line->count) + ',';
    }
    // Each line ends in a comma, so the last one becomes the brace: {"A":2,"B":1, turns into
    // {"A":2,"B":1}.
    json.back() = '}';
    return json;
}

std::vector<Cart::WinePtr> Cart::GetWineObjects() const {
    std::vector<WinePtr> wines;
    wines.reserve(_lines.size());
    for (const LinePtr& line : _lines) wines.push_back(line->wineObject);
    return wines;
}

CartSavedData Cart::ToSavedData() const {
    CartSavedData saved;
    saved.jsonObjects.reserve(_lines.size());
    for (const LinePtr& line : _lines)
        saved.jsonObjects.push_back(CartItemJson{line->count, line->wineObject->GetEan()}.ToJson());
    return saved;
}

void Cart::SaveData() const {
    Engine::Log::Info("Save Cart");
    Static::SaveSystem::SaveCart(ToSavedData());
}

void Cart::LoadData(const Engine::Object& owner) {
    const auto saved = Static::SaveSystem::LoadCart();
    if (!saved) return;
    auto* wines = Managers::WineManager::Instance();
    if (!wines) {
        Engine::Log::Error("<color=red>Cart: no WineManager to reload the cart</color>");
        return;
    }
    for (const std::string& text : saved->jsonObjects) {
        const auto line = CartItemJson::Parse(text);
        // One unreadable line is skipped and the others still load.
        if (!line) continue;
        // The count travels in the lambda because the answer holds only wines. Lines join the cart
        // in the order the answers come, on top of what it already holds.
        wines->GetWine(line->ean,
                       Engine::Guarded(owner, [this, count = line->count](
                                                  std::shared_ptr<const std::vector<WinePtr>> results) {
                           OnCollectionResponse(results.get(), count);
                       }));
    }
}

void Cart::OnCollectionResponse(const std::vector<WinePtr>* results, int count) {
    // With no match or several, the right wine cannot be told, so nothing is added.
    if (!results || results->size() != 1) {
        Engine::Log::Warning("A saved cart line is not found once in the catalogue; it is left out");
        return;
    }
    AddItem(results->front(), count);
}

} // namespace Cart::Models
