#pragma once
#include "app/api/Managers/StockStatus.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/net/WebRequest.h"

#include <functional>
#include <string>
#include <string_view>

namespace Managers {

// Whether a bottle is in stock for the fair, asked of the stock service whose address and token come from
// the document store ("AppUrl"/"stock") on the first frame.
class StockStatusManager : public Helpers::Singletons::SceneSingleton<StockStatusManager> {
public:
    using Status = StockStatus;
    using StatusCallback = std::function<void(Status)>;
    static constexpr double TimeLimit = 15;

    // At or below it, a wine counts as low.
    int lowStockItemCount = 30;

    // Waits for the address, then asks; a lookup made while the address cannot be fetched never answers.
    void GetStockStatusForEan(const std::string& ean, StatusCallback callback);
    Status ParsedStockStatus(std::string_view data) const;
    void GetStockStatusCallback(Engine::Net::WebRequest& webRequest, const StatusCallback& callback) const;
    bool IsInitialized() const { return _initialized; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Routine GetURL();
    Engine::Routine Lookup(std::string ean, StatusCallback callback);

    std::string _url;
    std::string _token;
    bool _initialized = false;
};

} // namespace Managers
