/*
 * Decides from an Accept-Encoding value whether gzip may be used, and compresses a whole text into
 * a gzip stream in one zlib call.
 */
#include "backend/server/Gzip.h"

#include "engine/strings/Ascii.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace Backend {

bool Gzip::Accepted(std::string_view acceptEncoding) {
    auto trim = [](std::string_view text) {
        auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::string_view();
        return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    };
    for (std::size_t at = 0; at <= acceptEncoding.size();) {
        auto comma = std::min(acceptEncoding.find(',', at), acceptEncoding.size());
        auto item = acceptEncoding.substr(at, comma - at);
        at = comma + 1;
        auto semicolon = item.find(';');
        auto name = Engine::Strings::Ascii::ToLower(trim(item.substr(0, semicolon)));
        // The first entry naming gzip or * settles the answer. For "br, GZIP;q=0.5", br is passed
        // over, then the 5 after "q=0." means a non-zero weight, so the result is true; "gzip;q=0,
        // *" gives false without reaching the star.
        if (name != "gzip" && name != "*") continue;
        if (semicolon == std::string_view::npos) return true;
        // "q=0", "q=0.0", "q=0.000": refused; any other weight takes it.
        auto q = Engine::Strings::Ascii::ToLower(trim(item.substr(semicolon + 1)));
        return !(q.starts_with("q=0") && q.find_first_not_of("0.", 2) == std::string::npos);
    }
    return false;
}

std::string Gzip::Compress(std::string_view bytes, int level) {
    z_stream stream{};
    // 15 window bits, +16: a gzip header and trailer rather than zlib's.
    if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // The bound leaves room for the whole output, so a single Z_FINISH call can end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    auto result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the check, so that the throw does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: cannot finish");
    return out;
}

} // namespace Backend
