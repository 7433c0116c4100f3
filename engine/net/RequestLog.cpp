/*
 * Builds the lines WebRequests logs when a request is sent and when it completes. URLs go through
 * redaction in both, and the start line also hides the values of headers with secret names.
 */
#include "engine/net/RequestLog.h"

#include "engine/net/WebRequest.h"
#include "engine/strings/UrlRedaction.h"

namespace Engine::Net {

using Strings::UrlRedaction;

std::string RequestLog::DescribeStart(const WebRequest& request) {
    std::string out =
        std::string(MethodName(request.GetMethod())) + " " + UrlRedaction::Redact(request.GetUrl()) + " [";
    bool first = true;
    for (const HttpHeader& h : request.GetRequestHeaders().Items()) {
        if (!first) out += ", ";
        first = false;
        out += h.name + ": " +
               (UrlRedaction::IsSecretName(h.name) ? std::string(UrlRedaction::Redacted) : h.value);
    }
    return out + "]";
}

std::string RequestLog::DescribeEnd(const WebRequest& request) {
    std::string out =
        std::string(MethodName(request.GetMethod())) + " " + UrlRedaction::Redact(request.GetUrl()) + " -> ";
    // HTTP errors do not end here: a 404 has an answer, so it is logged below with its status and
    // size.
    if (request.IsNetworkError()) return out + request.GetError();
    out += std::to_string(request.GetStatusCode()) + " (" + std::to_string(request.GetDownloadedBytes()) +
           " bytes)";
    // Differs only after a redirection; GetFinalUrl falls back to the request's own URL.
    if (request.GetFinalUrl() != request.GetUrl())
        out += " from " + UrlRedaction::Redact(request.GetFinalUrl());
    return out;
}

} // namespace Engine::Net
