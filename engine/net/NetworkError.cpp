/*
 * Gives each network error kind its fixed words, which WebRequests::Apply makes the request's
 * error text, followed by the transport's detail if there is one.
 */
#include "engine/net/NetworkError.h"

namespace Engine::Net {

std::string NetworkErrorText(NetworkError error) {
    switch (error) {
    case NetworkError::None:
        return "";
    case NetworkError::NoConnection:
        return "Cannot connect to destination host";
    case NetworkError::HostNotFound:
        return "Cannot resolve destination host";
    case NetworkError::Timeout:
        return "Request timeout";
    case NetworkError::ConnectionReset:
        return "Connection reset";
    case NetworkError::Secure:
        return "Secure connection failed";
    case NetworkError::TooLarge:
        return "Response larger than the allowed limit";
    case NetworkError::TooManyRedirects:
        return "Too many redirections";
    case NetworkError::Aborted:
        return "Request aborted";
    case NetworkError::Other:
        return "Network error";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // about a new kind left out.
    return "Network error";
}

} // namespace Engine::Net
