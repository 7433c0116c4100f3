/*
 * Prepares URLs for logging with plain searches for their delimiters. AuthorityOf finds where the
 * user part ends and the host begins. Redact copies the URL around that point and then goes
 * through the query pair by pair, while Location cuts off query and fragment first and then leaves
 * out the user part. A URL without "://" is taken to have no user part.
 */
#include "engine/strings/UrlRedaction.h"

#include "engine/strings/Ascii.h"

#include <algorithm>
#include <array>

namespace Engine::Strings {

namespace {

constexpr std::size_t None = std::string_view::npos;

bool IsSecretQueryName(std::string_view name) {
    const std::string lower = Ascii::ToLower(name);
    // These short names must match whole: searched for inside a name, "key" would also hit
    // "monkey" and "sig" would hit "design".
    return UrlRedaction::IsSecretName(lower) || lower == "key" || lower == "sig" || lower == "signature";
}

// Where the authority of "scheme://user@host" starts and where its host does (past the last '@' before the
// path, query or fragment: a user part may hold '@' itself); None twice without "://".
struct Authority {
    std::size_t start = None, host = None;
};

Authority AuthorityOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == None) return {};
    const std::size_t start = scheme + 3;
    // Without a path, query or fragment the search gives npos, and the minimum turns that into the
    // end of the URL.
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::size_t at = url.substr(0, end).rfind('@');
    return {start, at != None && at >= start ? at + 1 : start};
}

} // namespace

bool UrlRedaction::IsSecretName(std::string_view name) {
    static constexpr std::array<std::string_view, 9> Words = {
        "auth", "token", "secret", "password", "passwd", "apikey", "api-key", "api_key", "cookie"};
    const std::string lower = Ascii::ToLower(name);
    // A word may stand anywhere in the name, in any ASCII case: "X-Access-Token" matches through
    // "token".
    return std::any_of(Words.begin(), Words.end(), [&](std::string_view w) { return lower.find(w) != None; });
}

std::string UrlRedaction::Redact(std::string_view url) {
    std::string out;
    std::size_t rest = 0;
    if (const Authority authority = AuthorityOf(url); authority.start != None) {
        out.append(url.substr(0, authority.start));
        if (authority.host > authority.start) out.append(Redacted).push_back('@');
        rest = authority.host;
    }
    const std::size_t query = url.find('?', rest);
    if (query == None) return out.append(url.substr(rest));
    // With no '#' this is the end of the URL, and the final append adds nothing.
    const std::size_t fragment = std::min(url.find('#', query), url.size());
    out.append(url.substr(rest, query + 1 - rest));
    std::string_view params = url.substr(query + 1, fragment - query - 1);
    while (true) {
        const std::size_t amp = params.find('&');
        const std::string_view pair = params.substr(0, amp);
        const std::size_t eq = pair.find('=');
        // Name and equals sign stay, only the value goes: "a=1&token=x" becomes
        // "a=1&token=<redacted>".
        if (eq != None && IsSecretQueryName(pair.substr(0, eq)))
            out.append(pair.substr(0, eq + 1)).append(Redacted);
        else
            out.append(pair);
        // Leaving only after the last pair keeps the separators intact, even around empty pairs as
        // in "a&&b".
        if (amp == None) break;
        out.push_back('&');
        params.remove_prefix(amp + 1);
    }
    return out.append(url.substr(fragment));
}

std::string UrlRedaction::Location(std::string_view url) {
    // Cutting first keeps a "://" inside the query from being taken for the scheme's.
    const std::string_view place = url.substr(0, url.find_first_of("?#"));
    const Authority authority = AuthorityOf(place);
    if (authority.start == None) return std::string(place);
    return std::string(place.substr(0, authority.start)).append(place.substr(authority.host));
}

} // namespace Engine::Strings
