#pragma once
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSizeSource.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace Engine {

// A text drawn in the rectangle with one font, size, style and alignment; mark-up adds styled runs.
// For the layout it prefers its measured size: one line's width, and the height of its lines wrapped
// at the rectangle's width.
class Text : public Graphic, public LayoutSizeSource {
public:
    enum Style : unsigned { Normal = 0, Bold = 1, Italic = 2, Underline = 4 };
    using Alignment = Engine::Alignment;
    enum class Overflow { Overflow, Truncate, Ellipsis };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& GetFont() const { return _font; }
    void SetFont(std::string font);
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size);
    unsigned GetStyle() const { return _style; }
    void SetStyle(unsigned style);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    bool GetWordWrap() const { return _wordWrap; }
    void SetWordWrap(bool value);
    Overflow GetHorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(Overflow value) { _horizontalOverflow = value; }
    Overflow GetVerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(Overflow value) { _verticalOverflow = value; }
    bool GetRichText() const { return _richText; }
    void SetRichText(bool value);
    float GetLineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);

    // A rounded fill behind the laid-out lines, `padding` around them; none while its colour is clear or
    // the text is empty. It keeps a text readable over a picture that changes under it (a camera's).
    struct Backdrop {
        Color color = Color::Clear();
        float padding = 0;
        float radius = 0;
    };
    const Backdrop& GetBackdrop() const { return _backdrop; }
    void SetBackdrop(Backdrop backdrop) { _backdrop = backdrop; }

    // How many visible characters are drawn; negative draws all (typing effects count up to it).
    int GetMaxVisibleCharacters() const { return _maxVisible; }
    void SetMaxVisibleCharacters(int count) { _maxVisible = count; }
    // Characters of the text without mark-up.
    std::size_t GetVisibleCharacterCount() const;
    // The styled runs to draw (the text's own style applies to all of them); one run without rich text.
    const std::vector<TextRun>& GetRuns() const;
    // Shows these runs as they are, no mark-up read in them (text typed by a user, with its caret);
    // `plain` is what readers of the text get (without the caret).
    void SetRuns(std::vector<TextRun> runs, std::string plain);

    float GetPreferredSize(Axis axis) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    std::string _text;
    std::string _font;
    float _fontSize = 14;
    unsigned _style = Normal;
    Alignment _alignment = Alignment::UpperLeft;
    bool _wordWrap = true;
    Overflow _horizontalOverflow = Overflow::Overflow;
    Overflow _verticalOverflow = Overflow::Truncate;
    bool _richText = true;
    float _lineSpacing = 1;
    int _maxVisible = -1;
    Backdrop _backdrop;
    mutable std::vector<TextRun> _runs;
    mutable bool _runsValid = false;
    bool _customRuns = false;
};

} // namespace Engine
