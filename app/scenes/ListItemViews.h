#pragma once
#include "engine/core/Template.h"

namespace Engine {
class VerticalLayoutGroup;
}

namespace AppScenes {

// The item templates of the app's lists, in its look. Sizes are reference pixels.
class ListItemViews {
public:
    static constexpr float StripItemWidth = 336;
    static constexpr float StripItemHeight = 720;
    static constexpr float RowItemHeight = 360;
    static constexpr float CartLineHeight = 248;
    static constexpr float TextItemHeight = 112;
    static constexpr float PictoSide = 48;

    // A card of a horizontal category strip: picture above, name, origin, rating, pictograms, price and
    // the cart controls below.
    static Engine::Template WineStripItem();
    // Rows, cart lines and text items take the width their list gives them: a vertical list of them
    // controls its children's widths (`ColumnList`).
    static void ColumnList(Engine::VerticalLayoutGroup& layout);
    // A full-width row of a vertical list: picture on the left, details in the middle, price, heart and
    // cart controls on the right.
    static Engine::Template WineRowItem();
    // A line of the cart with its count between minus and plus.
    static Engine::Template CartLine();
    // A search suggestion or past search.
    static Engine::Template TextItem();
    // One pictogram of a wine.
    static Engine::Template PictoItem();
};

} // namespace AppScenes
