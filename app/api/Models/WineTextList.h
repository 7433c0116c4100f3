#pragma once
#include <span>
#include <string_view>

namespace API::Models {

class WineTextBlock;

// A list of texts of a wine record, to read: its media paths in the record's own block, or pictogram keys
// that are constant texts. Only the record's text block points one.
class WineTextList {
public:
    WineTextList() = default;
    WineTextList(const WineTextList&) = default;

    std::span<const std::string_view> Items() const { return _items; }
    operator std::span<const std::string_view>() const { return _items; }
    bool empty() const { return _items.empty(); }
    std::size_t size() const { return _items.size(); }
    std::string_view front() const { return _items.front(); }
    std::string_view operator[](std::size_t at) const { return _items[at]; }
    std::span<const std::string_view>::iterator begin() const { return _items.begin(); }
    std::span<const std::string_view>::iterator end() const { return _items.end(); }

private:
    friend class WineTextBlock;
    WineTextList& operator=(const WineTextList&) = default;
    std::span<const std::string_view>& Slot() { return _items; }

    std::span<const std::string_view> _items;
};

} // namespace API::Models
