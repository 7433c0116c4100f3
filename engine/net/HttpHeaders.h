#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

// Header fields in the order they were first set. Names compare without regard to letter case; setting a
// name again replaces its value in place.
class HttpHeaders {
public:
    // False (and nothing set) when the name is empty or not a token, or either part holds CR, LF or NUL:
    // such a header would let a value inject lines into the request.
    bool Set(std::string_view name, std::string_view value);
    // Adds another field of the same name (responses may repeat one, such as Set-Cookie).
    void Append(std::string_view name, std::string_view value);
    void Remove(std::string_view name);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The first value of that name, or empty.
    std::string_view Get(std::string_view name) const;
    const std::vector<HttpHeader>& Items() const { return _items; }
    bool IsEmpty() const { return _items.empty(); }
    void Clear() { _items.clear(); }

    static bool IsValidName(std::string_view name);
    static bool IsValidValue(std::string_view value);
    static bool NameEquals(std::string_view a, std::string_view b);

private:
    const HttpHeader* Find(std::string_view name) const;

    std::vector<HttpHeader> _items;
};

} // namespace Engine::Net
