#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// An object template: a factory that builds a hierarchy under a root it is given. Instantiate builds it
// inactive, then brings it to life under its parent.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;
    using TransformFactory = std::function<std::unique_ptr<Transform>()>;

    Template() = default;
    Template(std::string name, Builder builder, TransformFactory rootTransform = nullptr)
        : _name(std::move(name)), _builder(std::move(builder)), _rootTransform(std::move(rootTransform)) {}

    const std::string& GetName() const { return _name; }
    bool IsSet() const { return static_cast<bool>(_builder); }
    const Builder& GetBuilder() const { return _builder; }
    std::unique_ptr<Transform> MakeRootTransform() const {
        return _rootTransform ? _rootTransform() : nullptr;
    }

private:
    std::string _name;
    Builder _builder;
    TransformFactory _rootTransform;
};

// Builds the template under `parent` (or at the root of the active scene). A template that is empty or
// throws while building gives null and an error in the log; nothing of it is left behind.
SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& objectTemplate, Scene& scene);

} // namespace Engine
