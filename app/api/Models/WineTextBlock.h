#pragma once
#include "app/api/Models/WineText.h"
#include "app/api/Models/WineTextList.h"
#include "engine/json/JsonValue.h"

#include <cstddef>
#include <forward_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace API::Models {

// Gathers what a wine record keeps, its texts and its lists of texts, then lays them out in one block the
// record owns and points the record's fields at it.
//
// The trade-off, for speed and memory: a record costs one allocation for all its texts and lists (its
// count included) instead of one per text and per list, and its texts lie next to each other. In exchange:
// - the texts are read-only views; a record never changes a text after it is built, and records of the same
//   wine share the block;
// - until Layout, what is gathered points into the parsed answer (and into the constants given), so the
//   answer must outlive the block; after it, the fields point into the block and the answer may go;
// - the gathering buffers are kept per thread between records, so only one block may be gathering on a
//   thread at a time (records are built one after the other).
// A wine's texts write "œ" as "oe": Layout rewrites them where they lie, both spellings taking two bytes.
class WineTextBlock {
public:
    WineTextBlock();
    WineTextBlock(const WineTextBlock&) = delete;
    WineTextBlock& operator=(const WineTextBlock&) = delete;

    // A text value: strings as they are, numbers and booleans as their JSON text, anything else empty.
    std::string_view Text(const Engine::Json::JsonValue& value) {
        if (value.IsString()) return value.GetStringView();
        if (value.IsNumber() || value.IsBool()) return Keep(value.RawJson());
        return {};
    }
    // The field gets a copy of the value's text; gives that text (valid until the layout).
    std::string_view Add(WineText& field, const Engine::Json::JsonValue& value) {
        const std::string_view text = Text(value);
        Add(field, text);
        return text;
    }
    // The field gets a copy of the prefix then the text; empty when both are.
    void Add(WineText& field, std::string_view text, std::string_view prefix = {}) {
        std::string_view& slot = field.Slot();
        slot = {};
        if (!text.empty() || !prefix.empty()) Copy(&slot, 0, prefix, text);
    }
    // A list of copied texts, each after the prefix.
    void AddList(WineTextList& list, std::span<const std::string_view> texts, std::string_view prefix = {});
    // A list of texts that live as long as the program (pictogram keys): kept as they are, not copied.
    void AddConstants(WineTextList& list, std::span<const std::string_view> texts);
    // Media paths: each element's JSON text with its quotes removed, after the server's root.
    void AddPaths(WineTextList& list, const Engine::Json::JsonValue& array, std::string_view base);

    // Lays everything out and points the fields and lists at it; null when there is nothing to keep.
    std::shared_ptr<const std::byte[]> Layout();

private:
    using Items = std::span<const std::string_view>;
    // A copied text, for a field or for an item of a list.
    struct PendingText {
        std::string_view* field;
        std::size_t item;
        std::string_view prefix;
        std::string_view text;
    };
    struct PendingList {
        Items* list;
        std::size_t first;
        std::size_t count;
    };

    // Written member by member into the list: a whole record built aside and copied in is read back before
    // its parts are stored, which stalls the processor on every text.
    void Copy(std::string_view* field, std::size_t item, std::string_view prefix, std::string_view text) {
        PendingText& pending = _texts.emplace_back();
        pending.field = field;
        pending.item = item;
        pending.prefix = prefix;
        pending.text = text;
        _size += prefix.size() + text.size();
        if (!prefix.empty() && prefix.find(OeLead) != std::string_view::npos) _prefixHasOeLead = true;
    }
    std::size_t NewList(WineTextList& list, std::size_t count);
    std::string_view Unquoted(const Engine::Json::JsonValue& item);
    // A text made here (rare: a number where a text is expected) lives until the layout.
    std::string_view Keep(std::string text) { return _made.emplace_front(std::move(text)); }

    // The first byte of "œ" in UTF-8.
    static constexpr char OeLead = '\xC5';

    std::vector<PendingText>& _texts;
    std::vector<std::string_view>& _items;
    std::vector<PendingList>& _lists;
    std::forward_list<std::string> _made;
    std::size_t _size = 0;
    bool _prefixHasOeLead = false;
};

} // namespace API::Models
