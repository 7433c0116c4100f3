#pragma once
#include <string>
#include <string_view>

namespace Engine::Strings {

// Escaping of text placed into URLs, byte by byte over its UTF-8.
class UrlEscape {
public:
    // The form escape of the shop hand-over: a space becomes "+"; control bytes, bytes above 126 and
    // @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two lower-case hex digits; everything else stays.
    static std::string Form(std::string_view text);
    // One path segment: only letters, digits, "-._~" and "!$&'()*+,;=:@" stay; "/" is escaped.
    static std::string PathSegment(std::string_view text);
    // One query name or value: only letters, digits and "-._~" stay, so "&", "=", "+" and "#" are escaped.
    static std::string QueryValue(std::string_view text);
};

} // namespace Engine::Strings
