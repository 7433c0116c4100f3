#include "app/api/Models/WineTextBlock.h"

#include <algorithm>
#include <cstring>

namespace API::Models {

namespace {

template <class T> std::vector<T>& Cleared(std::vector<T>& buffer) {
    buffer.clear();
    return buffer;
}

// Kept between records: an answer of 800 wines reuses the same three buffers.
template <class T> std::vector<T>& Buffer() {
    thread_local std::vector<T> buffer;
    return buffer;
}

void WriteOeLigatureAsLetters(char* begin, char* end, char lead) {
    constexpr char second = '\x93';
    for (char* at = begin;
         (at = static_cast<char*>(std::memchr(at, lead, std::size_t(end - at)))) && at + 1 < end;) {
        if (at[1] == second) {
            at[0] = 'o';
            at[1] = 'e';
        }
        ++at;
    }
}

} // namespace

WineTextBlock::WineTextBlock()
    : _texts(Cleared(Buffer<PendingText>())), _items(Cleared(Buffer<std::string_view>())),
      _lists(Cleared(Buffer<PendingList>())) {}

void WineTextBlock::AddList(WineTextList& list, std::span<const std::string_view> texts,
                            std::string_view prefix) {
    const std::size_t first = NewList(list, texts.size());
    for (std::size_t at = 0; at < texts.size(); ++at) Copy(nullptr, first + at, prefix, texts[at]);
}

void WineTextBlock::AddConstants(WineTextList& list, std::span<const std::string_view> texts) {
    const std::size_t first = NewList(list, texts.size());
    std::copy(texts.begin(), texts.end(), _items.begin() + std::ptrdiff_t(first));
}

void WineTextBlock::AddPaths(WineTextList& list, const Engine::Json::JsonValue& array,
                             std::string_view base) {
    std::size_t at = NewList(list, array.Size());
    for (Engine::Json::JsonValue item : array.Items()) Copy(nullptr, at++, base, Unquoted(item));
}

std::shared_ptr<const std::byte[]> WineTextBlock::Layout() {
    const std::size_t viewBytes = _items.size() * sizeof(std::string_view);
    if (viewBytes + _size == 0) return nullptr;
    // Its count and the block in one allocation, as a unique block would be.
    auto block = std::make_shared_for_overwrite<std::byte[]>(viewBytes + _size);
    std::string_view* items = std::uninitialized_copy(_items.begin(), _items.end(),
                                                      reinterpret_cast<std::string_view*>(block.get())) -
                              _items.size();
    char* const chars = reinterpret_cast<char*>(block.get() + viewBytes);
    char* at = chars;
    for (const PendingText& text : _texts) {
        char* const start = at;
        char* const own = std::copy(text.prefix.begin(), text.prefix.end(), start);
        at = std::copy(text.text.begin(), text.text.end(), own);
        if (_prefixHasOeLead) WriteOeLigatureAsLetters(own, at, OeLead);
        (text.field ? *text.field : items[text.item]) = std::string_view(start, std::size_t(at - start));
    }
    // The texts are well-formed UTF-8, so an "œ" lies inside one of them or straddles a prefix and its text;
    // without the ligature's first byte in any prefix, one pass over all the characters finds them all.
    if (!_prefixHasOeLead) WriteOeLigatureAsLetters(chars, at, OeLead);
    for (const PendingList& list : _lists) *list.list = Items(items + list.first, list.count);
    return block;
}

std::size_t WineTextBlock::NewList(WineTextList& list, std::size_t count) {
    Items& slot = list.Slot();
    slot = {};
    const std::size_t first = _items.size();
    if (count == 0) return first;
    _items.resize(first + count);
    PendingList& pending = _lists.emplace_back();
    pending.list = &slot;
    pending.first = first;
    pending.count = count;
    return first;
}

// A string's JSON text without its quotes is the string itself unless JSON escapes some of its characters;
// only then is the text written out.
std::string_view WineTextBlock::Unquoted(const Engine::Json::JsonValue& item) {
    if (item.IsString()) {
        const std::string_view text = item.GetStringView();
        if (std::none_of(text.begin(), text.end(), [](char c) {
                return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
            }))
            return text;
    }
    std::string raw = item.RawJson();
    std::erase(raw, '"');
    return Keep(std::move(raw));
}

} // namespace API::Models
