#pragma once
#include <string>
#include <string_view>

namespace Backend {

// gzip content coding for answers, when the client asks for it.
class Gzip {
public:
    // Below this size an answer is sent as it is: the coding would cost more than it saves.
    static constexpr std::size_t MinSize = 1024;

    // Whether an Accept-Encoding value takes gzip (and does not refuse it with q=0).
    static bool Accepted(std::string_view acceptEncoding);
    // Level 1 for answers made per request, higher for answers compressed once and kept.
    static std::string Compress(std::string_view bytes, int level);
};

} // namespace Backend
