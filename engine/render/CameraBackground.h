#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <memory>

namespace Engine {

class Texture;

// What the camera on the same object shows behind its meshes: a colour and, when set, a picture filling
// the view without distortion (the camera picture in AR). A camera without one leaves the frame's clear
// colour behind its meshes (transparent in a render texture).
class CameraBackground : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

private:
    Color _color = Color::Black();
    std::shared_ptr<Texture> _texture;
};

} // namespace Engine
