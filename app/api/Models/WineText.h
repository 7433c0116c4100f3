#pragma once
#include <iosfwd>
#include <string_view>

namespace API::Models {

class WineTextBlock;

// A text of a wine record, to read. Only the record's text block points one, into the block the record
// owns, so a field can never be pointed at text that goes away first.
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
    friend class WineTextBlock;
    WineText& operator=(const WineText&) = default;
    std::string_view& Slot() { return _view; }

    std::string_view _view;
};

} // namespace API::Models
