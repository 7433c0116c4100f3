/*
 * Owns up to four faces and picks one by style. The regular face must be present, since it is the
 * last fallback.
 */
#include "engine/render/text/FontFamily.h"

namespace Engine::Render {

FontFamily::FontFamily(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold,
                       std::unique_ptr<FontFace> italic, std::unique_ptr<FontFace> boldItalic)
    : _regular(std::move(regular)), _bold(std::move(bold)), _italic(std::move(italic)),
      _boldItalic(std::move(boldItalic)) {}

// Without a bold-italic face, bold wins over italic.
const FontFace& FontFamily::Face(bool bold, bool italic) const {
    if (bold && italic && _boldItalic) return *_boldItalic;
    if (bold && _bold) return *_bold;
    if (italic && _italic) return *_italic;
    return *_regular;
}

} // namespace Engine::Render
