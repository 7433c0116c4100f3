#pragma once
#include <iosfwd>
#include <string_view>

namespace API::Models {

class Wine;

// A text of a wine record, to read. Only the record makes or points one, into the block of texts it owns,
// so a field can never be pointed at text that goes away first.
class WineText {
public:
    WineText() = default;
    WineText(const WineText&) = default;

    std::string_view View() const { return _view; }
    operator std::string_view() const { return _view; }
    bool empty() const { return _view.empty(); }
    std::size_t size() const { return _view.size(); }
    const char* data() const { return _view.data(); }
    std::string_view::const_iterator begin() const { return _view.begin(); }
    std::string_view::const_iterator end() const { return _view.end(); }

    friend bool operator==(const WineText& text, std::string_view other) { return text._view == other; }
    friend std::ostream& operator<<(std::ostream& out, const WineText& text);

private:
    friend class Wine;
    WineText& operator=(const WineText&) = default;
    std::string_view& Slot() { return _view; }

    std::string_view _view;
};

} // namespace API::Models
