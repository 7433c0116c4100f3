#include "engine/net/RequestLog.h"

#include "engine/net/WebRequest.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine::Net {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool NamesSecret(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kWords = {"auth",   "token", "secret",    "password", "passwd",
                                                               "apikey", "api-key", "api_key", "cookie"};
    const std::string lower = Lower(name);
    return std::any_of(kWords.begin(), kWords.end(),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

bool IsSecretQueryName(std::string_view name) {
    const std::string lower = Lower(name);
    return NamesSecret(lower) || lower == "key" || lower == "sig" || lower == "signature";
}

} // namespace

bool RequestLog::IsSecretHeader(std::string_view name) { return NamesSecret(name); }

std::string RequestLog::RedactUrl(std::string_view url) {
    std::string out;
    std::size_t rest = 0;
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t hostStart = scheme + 3;
        const std::size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
        const std::size_t at = url.substr(0, hostEnd).rfind('@');
        out.append(url.substr(0, hostStart));
        if (at != std::string_view::npos && at >= hostStart) {
            out.append(kRedacted).push_back('@');
            rest = at + 1;
        } else {
            rest = hostStart;
        }
    }
    const std::size_t query = url.find('?', rest);
    if (query == std::string_view::npos) return out.append(url.substr(rest));
    const std::size_t fragment = std::min(url.find('#', query), url.size());
    out.append(url.substr(rest, query + 1 - rest));
    std::string_view params = url.substr(query + 1, fragment - query - 1);
    while (true) {
        const std::size_t amp = params.find('&');
        const std::string_view pair = params.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && IsSecretQueryName(pair.substr(0, eq)))
            out.append(pair.substr(0, eq + 1)).append(kRedacted);
        else
            out.append(pair);
        if (amp == std::string_view::npos) break;
        out.push_back('&');
        params.remove_prefix(amp + 1);
    }
    return out.append(url.substr(fragment));
}

std::string RequestLog::DescribeStart(const WebRequest& request) {
    std::string out = std::string(MethodName(request.GetMethod())) + " " + RedactUrl(request.GetUrl()) + " [";
    bool first = true;
    for (const HttpHeader& h : request.GetRequestHeaders().Items()) {
        if (!first) out += ", ";
        first = false;
        out += h.name + ": " + (IsSecretHeader(h.name) ? std::string(kRedacted) : h.value);
    }
    return out + "]";
}

std::string RequestLog::DescribeEnd(const WebRequest& request) {
    std::string out = std::string(MethodName(request.GetMethod())) + " " + RedactUrl(request.GetUrl()) + " -> ";
    if (request.IsNetworkError()) return out + request.GetError();
    out += std::to_string(request.GetStatusCode()) + " (" + std::to_string(request.GetDownloadedBytes()) + " bytes)";
    if (request.GetFinalUrl() != request.GetUrl()) out += " from " + RedactUrl(request.GetFinalUrl());
    return out;
}

} // namespace Engine::Net
