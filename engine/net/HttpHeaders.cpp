/*
 * Stores header fields as a plain list searched from the front, so order and repeated names are
 * preserved. Set checks its input and keeps to the first field of a name, while Append adds
 * whatever it is given.
 */
#include "engine/net/HttpHeaders.h"

#include "engine/strings/Ascii.h"

#include <algorithm>

namespace Engine::Net {

bool HttpHeaders::NameEquals(std::string_view a, std::string_view b) {
    return Strings::Ascii::EqualsIgnoreCase(a, b);
}

bool HttpHeaders::IsValidName(std::string_view name) {
    static constexpr std::string_view TokenPunctuation = "!#$%&'*+-.^_`|~";
    // "X-Id" passes; "X Id" and "X:Id" do not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return Strings::Ascii::IsAlnum(c) || TokenPunctuation.find(c) != std::string_view::npos;
    });
}

bool HttpHeaders::IsValidValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the set; without it the view would end before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

const HttpHeader* HttpHeaders::Find(std::string_view name) const {
    for (const HttpHeader& h : _items)
        if (NameEquals(h.name, name)) return &h;
    return nullptr;
}

bool HttpHeaders::Set(std::string_view name, std::string_view value) {
    if (!IsValidName(name) || !IsValidValue(value)) return false;
    for (HttpHeader& h : _items)
        if (NameEquals(h.name, name)) {
            // The name keeps its first spelling, and later fields of the same name stay as they
            // are.
            h.value = value;
            return true;
        }
    _items.push_back({std::string(name), std::string(value)});
    return true;
}

void HttpHeaders::Append(std::string_view name, std::string_view value) {
    _items.push_back({std::string(name), std::string(value)});
}

// Removes every field of that name, repeated ones included.
void HttpHeaders::Remove(std::string_view name) {
    std::erase_if(_items, [&](const HttpHeader& h) { return NameEquals(h.name, name); });
}

// The view points into the stored value, so it must not outlive a change to the headers.
std::string_view HttpHeaders::Get(std::string_view name) const {
    const HttpHeader* h = Find(name);
    return h ? std::string_view(h->value) : std::string_view();
}

} // namespace Engine::Net
