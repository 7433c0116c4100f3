#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// The named float and colour properties a renderer's shader reads. Reading a property never set gives 0
// (or a clear colour). Setting one that exists allocates nothing, so it can be animated every frame.
class Material : public Object {
public:
    bool HasFloat(std::string_view name) const { return _floats.contains(name); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    bool HasColor(std::string_view name) const { return _colors.contains(name); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
};

} // namespace Engine
