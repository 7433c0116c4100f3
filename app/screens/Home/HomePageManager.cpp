/*
 * Reads two things from the document store, the blocks of the home page and the quiz switch, and
 * hands them to listeners through static events. Both reads are routines that suspend until the
 * store answers, so their callers get nothing back directly. The return-to-home hook starts the
 * two one after the other without waiting for either, and a failed read is logged and raises no
 * event.
 */
#include "app/screens/Home/HomePageManager.h"

#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/strings/Ascii.h"
#include "sdk/cloud/DocumentStore.h"

#include <algorithm>

namespace Home {

namespace {

Sdk::Cloud::DocumentStore Store() {
    return Sdk::Cloud::DocumentStore(Static::AppData::Settings().DocumentStoreUrl);
}

} // namespace

void HomePageManager::OnCreate() {
    Managers::ReturnToHomeServices::Current().reloadHomePage = [this] {
        GetHomePageContent();
        CheckOrvelleQuizzEnable();
    };
}

// The hook captures this manager, so it is emptied here; left in place, it would call into a
// destroyed object on the next return home.
void HomePageManager::OnDestroy() { Managers::ReturnToHomeServices::Current().reloadHomePage = nullptr; }

void HomePageManager::GetHomePageContent() { StartRoutine(ReadCategories()); }

void HomePageManager::CheckOrvelleQuizzEnable() { StartRoutine(ReadQuizSwitch()); }

Engine::Routine HomePageManager::ReadCategories() {
    _categories.clear();
    const auto reply = co_await Store().Collection("home_page").Get();
    // The page keeps the blocks it has.
    if (!reply.IsCompletedSuccessfully()) {
        Engine::Log::Warning("The home page cannot be read: " + reply.Error());
        co_return;
    }
    for (const auto& document : reply.Result()) _categories.push_back(document.ConvertTo<HomePageCategory>());
    // Orders 2, 1, 2 become 1, 2, 2; a plain sort would be free to swap the two blocks of order 2.
    std::stable_sort(_categories.begin(), _categories.end(),
                     [](const auto& a, const auto& b) { return a.SortOrder < b.SortOrder; });
    OnHomePageCategoriesLoaded.Invoke(_categories);
}

Engine::Routine HomePageManager::ReadQuizSwitch() {
    const auto reply = co_await Store().Document("AppVariables", "orvelle").Get();
    if (!reply.IsCompletedSuccessfully()) {
        Engine::Log::Error("Can't get orvelle quizz status");
        co_return;
    }
    // Lower-casing lets "True" and "TRUE" pass. Other text, such as "yes", ends in the error below
    // without an event, so listeners keep their last state.
    const std::string text = Engine::Strings::Ascii::ToLower(reply.Result().Get("enable").ToText());
    if (text != "true" && text != "false") {
        Engine::Log::Error("Can't get orvelle quizz status: \"enable\" is neither true nor false");
        co_return;
    }
    OnOrvelleQuizzEnableChecked.Invoke(text == "true");
}

} // namespace Home
