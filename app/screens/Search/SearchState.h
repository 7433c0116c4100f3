#pragma once

namespace Modules::SearchModule::Scripts::Base {

// Where the search module is: closed, focused with an empty field (history), typing (suggestions), a
// search on its way, its results shown.
enum class SearchState { Default = 0, FocusEmpty = 1, FocusTyping = 2, Searching = 3, Result = 4 };

} // namespace Modules::SearchModule::Scripts::Base
