/*
 * Fills a list once, at start, with the first answers of a catalogue query. Without a manager or a
 * list nothing is asked.
 */
#include "app/lists/Favorites/CatalogueSelection.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"

namespace Favorites {

void CatalogueSelection::OnStart() {
    auto* wines = Managers::WineManager::Instance();
    if (!wines || !list) return;
    wines->SearchWineWithCustomQuery(
        query,
        Engine::Guarded(*this,
                        [this](std::shared_ptr<const Managers::WineManager::WineList> found) {
                            if (!found || !list) return;
                            // The answer may be shorter than asked: with count 3 and two wines
                            // found, two are taken.
                            list->Setup({found->begin(),
                                         found->begin() + std::min<std::ptrdiff_t>(count, found->size())});
                        }),
        count);
}

} // namespace Favorites
