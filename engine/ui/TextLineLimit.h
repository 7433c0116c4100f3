#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSizeSource.h"

namespace Engine {

// Asks the layout for no more than `maxLines` lines of the text on the same object (a title of two lines
// at most), and for its measured height when that is less, so a short text leaves no gap under it. The
// text itself cuts what is past its box.
class TextLineLimit : public Component, public LayoutSizeSource {
public:
    int GetMaxLines() const { return _maxLines; }
    void SetMaxLines(int lines);

    float GetPreferredSize(Axis axis) const override;
    // Over the text's own size.
    int GetLayoutPriority() const override { return 2; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _maxLines = 1;
};

} // namespace Engine
