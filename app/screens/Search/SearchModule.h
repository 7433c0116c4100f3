#pragma once
#include "app/gui/Components/List/Custom/StringGuiList.h"
#include "app/screens/Search/SearchHistoric.h"
#include "app/screens/Search/SearchInputField.h"
#include "app/screens/Search/SearchState.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Modules::SearchModule::Scripts::Base {

// A search over objects of type T: a text field whose focus shows the past searches, whose typing shows
// suggestions (asked 0.5 s after the last change, from 2 characters on), and whose submit runs a search
// whose results a subclass shows. Each state shows exactly one block. Answers of a text or a search that
// has since been replaced are dropped, so what is shown always belongs to the last thing asked.
template <class T> class SearchModule : public Engine::Component {
public:
    using ResultList = std::vector<std::shared_ptr<T>>;
    using StringGuiList = Gui::Components::List::Custom::StringGuiList;
    static constexpr double AutoSearchDelay = 0.5;
    static constexpr std::size_t MinAutoSearchLength = 2;

    std::function<void(std::shared_ptr<T>)> onResultItemClick;
    Data::SearchHistoric searchHistoric;
    Engine::WeakRef<Engine::SceneObject> historicContainer;
    Engine::WeakRef<Engine::SceneObject> autoCompletionContainer;
    Engine::WeakRef<Engine::SceneObject> searchingContainer;
    Engine::WeakRef<Engine::SceneObject> resultLoopContainer;
    Engine::WeakRef<Components::SearchInputField> SearchInputFieldRef;
    Engine::WeakRef<StringGuiList> AutoCompletionGuiList;

    SearchState GetState() const { return _searchState; }
    StringGuiList* GetHistoricGuiList() const { return _historicGuiList.Get(); }

    virtual void OnHistoricItemClick(std::string item) {
        ChangeState(SearchState::Default);
        if (Components::SearchInputField* field = SearchInputFieldRef.Get()) field->Fill(item);
        OnSubmitInputField(item);
    }
    virtual void ResetModule() {
        StopAutoSearch();
        ++_autoSearchTicket;
        ++_searchTicket;
    }
    virtual void DisplaySearchResults(std::shared_ptr<const ResultList> results) = 0;
    virtual void SubmitAutoSearch(std::string searchText) = 0;
    virtual void OnSelectInputField() { ChangeState(SearchState::FocusEmpty); }
    virtual void OnClearInputField() {
        StopAutoSearch();
        ++_autoSearchTicket;
        ChangeState(SearchState::Default);
    }
    virtual void OnSubmitInputField(std::string searchText) {
        StopAutoSearch();
        ++_autoSearchTicket; // a suggestion still on its way has nothing left to show
        // The keyboard goes down to leave the results in view, whichever way the search was asked.
        if (Components::SearchInputField* field = SearchInputFieldRef.Get())
            if (Engine::InputField* input = field->GetInputField()) input->Unfocus();
        if (!searchText.empty() || _searchState != SearchState::Searching)
            ChangeState(SearchState::Searching);
        RequestResults(searchText, ++_searchTicket);
        searchHistoric.AddSearchText(searchText);
        searchHistoric.SaveData();
    }

    void OnAutoCompletionItemClick(std::string item) { OnHistoricItemClick(std::move(item)); }
    void OnResultItemClick(std::shared_ptr<T> wineObj) {
        if (onResultItemClick) onResultItemClick(std::move(wineObj));
    }

    void SetupSearchInputField() {
        Components::SearchInputField* field = SearchInputFieldRef.Get();
        if (!field)
            field = GetSceneObject().template GetComponentInChildren<Components::SearchInputField>(true);
        if (!field) {
            Engine::Log::Error("No Search Input Field found !");
            return;
        }
        SearchInputFieldRef = field;
        field->onSelect.Add(*this, [this] { OnSelectInputField(); });
        field->onClearSearchButtonClick.Add(*this, [this] { OnClearInputField(); });
        field->onSubmit.Add(*this, [this](const std::string& text) { OnSubmitInputField(text); });
        field->onValueChanged.Add(*this, [this](const std::string& text) { OnValueChanged(text); });
    }

    void ChangeState(SearchState newState) {
        _searchState = newState;
        SetShown(historicContainer, newState == SearchState::FocusEmpty);
        SetShown(autoCompletionContainer, newState == SearchState::FocusTyping);
        SetShown(searchingContainer, newState == SearchState::Searching);
        SetShown(resultLoopContainer, newState == SearchState::Result);
        if (newState == SearchState::FocusEmpty)
            if (StringGuiList* history = _historicGuiList.Get()) history->Setup(searchHistoric.historicList);
    }

    void OnValueChanged(const std::string& value) {
        StopAutoSearch();
        ++_autoSearchTicket;
        if (CharacterCount(value) < MinAutoSearchLength) {
            ChangeState(SearchState::FocusEmpty);
            if (StringGuiList* suggestions = AutoCompletionGuiList.Get()) suggestions->ClearList();
            return;
        }
        ChangeState(SearchState::FocusTyping);
        _searchRoutine = StartRoutine(AutoSearchAfterPause(value));
    }

protected:
    // Asks for the results of a submitted text; the answer goes to AcceptResults with the same ticket.
    virtual void RequestResults(const std::string& searchText, unsigned ticket) = 0;
    // Shows the results of the request with this ticket, unless a later one was made since.
    void AcceptResults(unsigned ticket, std::shared_ptr<const ResultList> results) {
        if (ticket == _searchTicket) DisplaySearchResults(std::move(results));
    }
    // True while the suggestions asked with this ticket are still wanted.
    bool IsCurrentAutoSearch(unsigned ticket) const { return ticket == _autoSearchTicket; }
    unsigned AutoSearchTicket() const { return _autoSearchTicket; }
    // Results still on their way are not wanted any more (other results were asked some other way).
    void DropPendingResults() { ++_searchTicket; }

    void OnCreate() override {
        SetupSearchInputField();
        if (Engine::SceneObject* block = historicContainer.Get())
            _historicGuiList = block->template GetComponentInChildren<StringGuiList>(true);
        if (Engine::SceneObject* block = autoCompletionContainer.Get(); block && !AutoCompletionGuiList)
            AutoCompletionGuiList = block->template GetComponentInChildren<StringGuiList>(true);
    }
    void OnStart() override {
        ResetModule();
        if (StringGuiList* history = _historicGuiList.Get())
            history->onClickItem =
                Engine::Guarded(*this, [this](std::string item) { OnHistoricItemClick(item); });
        if (StringGuiList* suggestions = AutoCompletionGuiList.Get())
            suggestions->onClickItem =
                Engine::Guarded(*this, [this](std::string item) { OnAutoCompletionItemClick(item); });
        searchHistoric.LoadHistoric();
    }
    void OnDisable() override { searchHistoric.SaveData(); }

private:
    // Blanks around a text do not make it long enough to look up.
    static std::size_t CharacterCount(const std::string& value) {
        const std::size_t first = value.find_first_not_of(' ');
        if (first == std::string::npos) return 0;
        const std::size_t last = value.find_last_not_of(' ');
        return Engine::RichText::CodePointCount(std::string_view(value).substr(first, last - first + 1));
    }
    static void SetShown(const Engine::WeakRef<Engine::SceneObject>& block, bool shown) {
        if (Engine::SceneObject* object = block.Get()) object->SetActive(shown);
    }
    void StopAutoSearch() {
        if (_searchRoutine.IsValid()) StopRoutine(_searchRoutine);
        _searchRoutine = {};
    }
    Engine::Routine AutoSearchAfterPause(std::string value) {
        co_await Engine::Seconds{AutoSearchDelay};
        _searchRoutine = {};
        SubmitAutoSearch(value);
    }

    SearchState _searchState = SearchState::Default;
    Engine::WeakRef<StringGuiList> _historicGuiList;
    Engine::RoutineId _searchRoutine;
    unsigned _autoSearchTicket = 0;
    unsigned _searchTicket = 0;
};

} // namespace Modules::SearchModule::Scripts::Base
