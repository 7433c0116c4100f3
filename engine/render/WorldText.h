#pragma once
#include "engine/core/Component.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>

namespace Engine {

class Material;
class MeshRenderer;
class Texture;

// Text standing in the 3-D scene (on a panel over a page): laid out in a box of `width` by `height` scene
// units and drawn into a picture of `pixelsPerUnit`, shown on a quad of its object facing the camera along
// +z. The picture is drawn again only when the text or its look changes, so that it stays crisp at the scale
// it is read at. Rich text mark-up as for UI labels; an empty text shows nothing.
class WorldText : public Component {
public:
    struct Style {
        std::string family;
        float size = 0.05f; // em height, scene units
        bool bold = false;
        Color color = Color::White();
        Render::HorizontalAlign horizontal = Render::HorizontalAlign::Center;
        Render::VerticalAlign vertical = Render::VerticalAlign::Middle;
        bool operator==(const Style&) const = default;
    };

    float width = 0.3f, height = 0.08f;
    float pixelsPerUnit = 1600;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const Style& GetStyle() const { return _style; }
    void SetStyle(Style style);
    // The picture shown; null while the text is empty or before the object came to life.
    const std::shared_ptr<Texture>& GetPicture() const { return _picture; }

protected:
    void OnCreate() override;

private:
    void Redraw();

    std::string _text;
    Style _style;
    MeshRenderer* _renderer = nullptr;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Texture> _picture;
};

} // namespace Engine
