#pragma once
#include <string>
#include <string_view>

namespace Engine::Strings {

// What of a URL or a header may reach a log. Credentials never do: the user part of a URL, the values of
// credential-like query parameters and of credential headers ("Authorization", "X-API-KEY", "Cookie", ...)
// are replaced by "<redacted>".
class UrlRedaction {
public:
    static constexpr std::string_view Redacted = "<redacted>";

    // A header or parameter name that says it carries a credential.
    static bool IsSecretName(std::string_view name);
    // The URL with its credentials replaced; everything else kept.
    static std::string Redact(std::string_view url);
    // Only where the link goes: without user part, query or fragment, which can carry personal data too.
    static std::string Location(std::string_view url);
};

} // namespace Engine::Strings
