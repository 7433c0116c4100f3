#pragma once
#include "app/core/Vantor/Core/Singleton.h"
#include "app/screens/Home/HomePageCategory.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <vector>

namespace Home {

// Reads the home page's categories and the quiz switch from the document store, each time the app comes
// back to its home page with a working connection.
class HomePageManager : public Vantor::Core::Singleton<HomePageManager> {
public:
    // Sorted by SortOrder; equal orders keep the store's order.
    static inline Engine::Event<const std::vector<HomePageCategory>&> OnHomePageCategoriesLoaded;
    static inline Engine::Event<bool> OnOrvelleQuizzEnableChecked;

    void GetHomePageContent();
    void CheckOrvelleQuizzEnable();
    const std::vector<HomePageCategory>& Categories() const { return _categories; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine ReadCategories();
    Engine::Routine ReadQuizSwitch();

    std::vector<HomePageCategory> _categories;
};

} // namespace Home
