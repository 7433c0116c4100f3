#pragma once
#include <string>

namespace Engine::Net {

// Why a request got no complete HTTP answer. None means the server answered (whatever its status).
enum class NetworkError {
    None,
    NoConnection,    // refused or unreachable
    HostNotFound,    // DNS
    Timeout,         // the request's time limit passed
    ConnectionReset, // dropped, or closed before a whole answer
    Secure,          // TLS handshake or certificate verification failed
    TooLarge,        // the body passed the request's response limit and was cut
    TooManyRedirects,
    Aborted,
    Other,
};

// The error text a request reports for a network error kind.
std::string NetworkErrorText(NetworkError error);

} // namespace Engine::Net
