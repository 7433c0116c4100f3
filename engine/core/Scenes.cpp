#include "engine/core/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

Scenes& Scenes::Get() { return Runtime::Current().GetScenes(); }

std::map<std::string, Scenes::Builder>& Scenes::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void Scenes::RegisterBuilder(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool Scenes::HasBuilder(const std::string& name) { return Builders().count(name) != 0; }

Scene* Scenes::GetByName(const std::string& name) const {
    for (const auto& scene : _scenes)
        if (scene->GetName() == name) return scene.get();
    return nullptr;
}

std::vector<Scene*> Scenes::Loaded() const {
    std::vector<Scene*> scenes;
    Loaded(scenes);
    return scenes;
}

void Scenes::Loaded(std::vector<Scene*>& out) const {
    out.clear();
    for (const auto& scene : _scenes) out.push_back(scene.get());
}

Scene& Scenes::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *_scenes.back();
    scene.BringToLife();
    if (!_active) _active = &scene;
    return scene;
}

Scene* Scenes::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) UnloadAll();
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    try {
        it->second(*scene);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' failed to build: " + e.what());
        return nullptr;
    }
    _scenes.push_back(std::move(scene));
    if (!_active || mode == LoadSceneMode::Single) _active = raw;
    raw->BringToLife();
    SceneLoaded.Invoke(*raw, mode);
    return GetByName(name) == raw ? raw : nullptr;
}

Scene* Scenes::Load(const std::string& name, LoadSceneMode mode) { return BuildScene(name, mode); }

std::shared_ptr<SceneOperation> Scenes::LoadAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    if (!HasBuilder(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        operation->_done = true;
        return operation;
    }
    _pending.push_back({true, name, mode, Runtime::Current().GetClock().frameCount, operation});
    return operation;
}

std::shared_ptr<SceneOperation> Scenes::UnloadAsync(const std::string& name) {
    if (!IsLoaded(name)) return nullptr;
    auto operation = std::make_shared<SceneOperation>();
    _pending.push_back({false, name, LoadSceneMode::Additive, Runtime::Current().GetClock().frameCount, operation});
    return operation;
}

void Scenes::Unload(const std::string& name) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s->GetName() == name; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> scene = std::move(*it);
    _scenes.erase(it);
    if (_active == scene.get()) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    scene->DestroyAll();
    scene.reset();
    SceneUnloaded.Invoke(name);
}

void Scenes::UnloadAll() {
    while (!_scenes.empty()) Unload(_scenes.back()->GetName());
}

void Scenes::ProcessPending(std::uint64_t frame) {
    // Operations asked for during this frame finish on a later one; handlers may queue more meanwhile.
    std::vector<Pending> due;
    std::erase_if(_pending, [&](Pending& p) {
        if (p.requestedFrame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        if (p.load)
            BuildScene(p.name, p.mode);
        else
            Unload(p.name);
        p.operation->_done = true;
        p.operation->Completed.Invoke();
    }
}

} // namespace Engine
