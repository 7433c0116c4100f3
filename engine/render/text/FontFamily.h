#pragma once
#include "engine/render/text/FontFace.h"

#include <memory>

namespace Engine::Render {

// The faces of one family; a style the family lacks falls back to the nearest one it has.
class FontFamily {
public:
    FontFamily(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold,
               std::unique_ptr<FontFace> italic, std::unique_ptr<FontFace> boldItalic);

    const FontFace& Face(bool bold, bool italic) const;
    const FontFace& Regular() const { return *_regular; }

private:
    std::unique_ptr<FontFace> _regular, _bold, _italic, _boldItalic;
};

} // namespace Engine::Render
