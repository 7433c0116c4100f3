#pragma once
#include <functional>

namespace Managers {

// The managers the return-to-home routine reloads, each reached through the part it fills in when it is
// created (and clears when it goes): an empty part is skipped.
struct ReturnToHomeServices {
    // The home page content and whether the recommendation quiz is offered.
    std::function<void()> reloadHomePage;
    std::function<void()> reloadFavorites;
    std::function<void()> reloadCart;
    std::function<void()> reloadHistory;

    static ReturnToHomeServices& Current();
};

} // namespace Managers
