/*
 * Owns the loaded scenes, and builds and unloads them by name, at once or through a queue that the
 * runtime drains at the end of a frame. Both routes meet in BuildScene and Unload, which keep the
 * scene list and the active and kept pointers in step and raise the events. Builders, handlers and
 * component steps may call back in here, so lists and pointers are updated before such code runs
 * or checked again after it.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

namespace {
void NotRegistered(const std::string& name) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it has not been registered", name));
}
} // namespace

Scenes& Scenes::Get() { return Runtime::Current().GetScenes(); }

// Created on first use, so builders can be registered from static initialisers in other source
// files, whatever order those run in.
std::map<std::string, Scenes::Builder>& Scenes::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void Scenes::RegisterBuilder(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool Scenes::HasBuilder(const std::string& name) { return Builders().count(name) != 0; }

Scene* Scenes::GetByName(const std::string& name) const {
    for (const auto& scene : _scenes)
        if (scene->GetName() == name) return scene.get();
    return nullptr;
}

// A queued load wins over a loaded scene: one that is loaded and has another load waiting reports
// Loading.
SceneLoadState Scenes::GetLoadState(const std::string& name) const {
    if (FindPending(name, true)) return SceneLoadState::Loading;
    return IsLoaded(name) ? SceneLoadState::Loaded : SceneLoadState::NotLoaded;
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

// The scene under construction comes first, so what a builder makes without a parent cannot land
// in the active scene.
Scene& Scenes::GetTarget() {
    if (_building) return *_building;
    return _active ? *_active : CreateScene("Untitled");
}

void Scenes::Keep(SceneObject& root) {
    if (&root.GetScene() == _kept) return;
    // The kept scene is made when first needed, and again after an unload has cleared `_kept`.
    if (!_kept) {
        _scenes.push_back(std::make_unique<Scene>(KeptSceneName));
        _kept = _scenes.back().get();
        _kept->BringToLife();
    }
    // Asked before Adopt, because the root belongs to the kept scene afterwards.
    const bool wasActive = _active == &root.GetScene();
    _kept->Adopt(root);
    if (wasActive && !_active) _active = _kept;
}

Scene* Scenes::BuildScene(const std::string& name, LoadSceneMode mode, bool& built) {
    built = false;
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        NotRegistered(name);
        return nullptr;
    }
    // Comes after the name check, so an unknown name leaves the loaded scenes alone. A builder
    // that throws does so after they have been unloaded.
    if (mode == LoadSceneMode::Single) UnloadAllBut(_kept);
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    try {
        // Its destructor puts the previous target back even when the builder throws, before the
        // catch blocks run.
        BuildTarget target(*this, *raw);
        it->second(*scene);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Scene '{}' failed to build: {}", name, e.what()));
        return nullptr;
    } catch (...) {
        Log::Error(fmt::format("Scene '{}' failed to build", name));
        return nullptr;
    }
    // Joins the list only once built, so a failed scene is never found by name and is simply
    // dropped with the local pointer.
    _scenes.push_back(std::move(scene));
    // Chosen before BringToLife, so parentless objects made by creation steps of a Single load go
    // to the new scene. An additive load takes over only when no scene, or just the kept one, is
    // active.
    if (!_active || _active == _kept || mode == LoadSceneMode::Single) _active = raw;
    raw->BringToLife();
    built = true;
    SceneLoaded.Invoke(*raw, mode);
    // `raw` is only compared here, since a loaded handler may have destroyed the scene it points
    // to.
    return GetByName(name) == raw ? raw : nullptr;
}

Scene* Scenes::Load(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single && Runtime::Current().IsInFrame()) {
        // Checked now rather than at the end of the frame, so the error is logged when the caller
        // asks. Additive loads skip this branch and run at once, even during a frame.
        if (!HasBuilder(name)) {
            NotRegistered(name);
            return nullptr;
        }
        Queue(true, name, mode, true);
        return nullptr;
    }
    bool built;
    return BuildScene(name, mode, built);
}

// The result points into `_pending` and holds only until that vector changes.
const Scenes::Pending* Scenes::FindPending(const std::string& name, bool load) const {
    for (const Pending& p : _pending)
        if (p.load == load && p.name == name) return &p;
    return nullptr;
}

// The newest request decides what a scene is heading for: after a load and then an unload it is
// the unload, so LoadAsync queues a fresh load instead of sharing the first one.
const Scenes::Pending* Scenes::LastPending(const std::string& name) const {
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::shared_ptr<SceneOperation> Scenes::Queue(bool load, const std::string& name, LoadSceneMode mode,
                                              bool thisFrame) {
    auto operation = std::make_shared<SceneOperation>();
    operation->_name = name;
    _pending.push_back({load, name, mode, Runtime::Current().GetClock().frameCount, thisFrame, operation});
    return operation;
}

std::shared_ptr<SceneOperation> Scenes::LoadAsync(const std::string& name, LoadSceneMode mode) {
    // Asked again behind a pending unload, the scene is built anew after it.
    if (const Pending* last = LastPending(name); last && last->load) return last->operation;
    if (!HasBuilder(name)) {
        NotRegistered(name);
        auto operation = std::make_shared<SceneOperation>();
        operation->_name = name;
        // This operation is failed from the start and never queued, so Completed is not raised for
        // it: callers have to look at IsDone as well.
        operation->_state = SceneOperation::State::Failed;
        return operation;
    }
    return Queue(true, name, mode, false);
}

std::shared_ptr<SceneOperation> Scenes::UnloadAsync(const std::string& name) {
    if (const Pending* last = LastPending(name); last && !last->load) return last->operation;
    // An unload queued behind a pending load of the scene runs after it: the queue keeps its order.
    if (!IsLoaded(name) && !FindPending(name, true)) return nullptr;
    return Queue(false, name, LoadSceneMode::Additive, false);
}

bool Scenes::Unload(std::string name) {
    // `name` is a copy: the scene, and the name it holds, are gone before the event is raised.
    auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s->GetName() == name; });
    if (it == _scenes.end()) return false;
    std::unique_ptr<Scene> scene = std::move(*it);
    // The scene leaves the list, and the active and kept pointers let go of it, before DestroyAll
    // runs component steps. Those steps can no longer reach it by name or create objects in it as
    // the active scene.
    _scenes.erase(it);
    if (_kept == scene.get()) _kept = nullptr;
    if (_active == scene.get()) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    scene->DestroyAll();
    scene.reset();
    SceneUnloaded.Invoke(name);
    return true;
}

void Scenes::UnloadAllBut(const Scene* kept) {
    // Counts down so that an unload does not shift the scenes still to come. The bound is tested
    // again because handlers may unload more: if three scenes shrink to one after the first step,
    // index 1 is skipped and index 0 still handled.
    for (std::size_t i = _scenes.size(); i-- > 0;)
        if (i < _scenes.size() && _scenes[i].get() != kept) Unload(_scenes[i]->GetName());
}

void Scenes::UnloadAll() { UnloadAllBut(nullptr); }

void Scenes::ProcessPending(std::uint64_t frame) {
    // Operations asked for during a frame finish on a later one, but for Single loads asked for during
    // this one; handlers may queue more meanwhile, Single loads asked for now again run in this frame.
    for (int round = 0; round < 16; ++round) {
        std::vector<Pending> due;
        std::erase_if(_pending, [&](Pending& p) {
            // A request made in frame 10 stays while `frame` is 10 and is due at 11, unless it is
            // marked for this frame.
            if (!p.thisFrame && p.requestedFrame >= frame) return false;
            due.push_back(std::move(p));
            return true;
        });
        if (due.empty()) return;
        // Works on its own list, since builders and handlers may add to `_pending` meanwhile.
        for (Pending& p : due) {
            bool done = false;
            if (p.load)
                BuildScene(p.name, p.mode, done);
            else
                done = Unload(p.name);
            // Set before Completed is raised, so handlers already see the outcome. An unload whose
            // scene is gone by now ends as Failed.
            p.operation->_state = done ? SceneOperation::State::Done : SceneOperation::State::Failed;
            p.operation->Completed.Invoke();
        }
    }
}

} // namespace Engine
