#pragma once
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload.
class SceneOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.0f; }
    Event<> Completed;

private:
    friend class Scenes;
    bool _done = false;
};

// The scenes of a runtime: builders registered by name, loads (synchronous or spread over frames) and
// unloads, and the scene-loaded event.
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    // The scenes of the current runtime.
    static Scenes& Get();

    // Builders are shared by every runtime of the process; registering a name again replaces it.
    static void RegisterBuilder(const std::string& name, Builder builder);
    static bool HasBuilder(const std::string& name);

    // Builds and brings the scene to life now. Null (and an error in the log) for an unknown name.
    Scene* Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene on a later frame, at the end of that frame.
    std::shared_ptr<SceneOperation> LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the scene on a later frame. Null when no such scene is loaded.
    std::shared_ptr<SceneOperation> UnloadAsync(const std::string& name);
    // An empty live scene, made active when there is none.
    Scene& CreateScene(const std::string& name);

    bool IsLoaded(const std::string& name) const { return GetByName(name) != nullptr; }
    Scene* GetByName(const std::string& name) const;
    Scene* GetActive() const { return _active; }
    void SetActive(Scene& scene) { _active = &scene; }
    std::vector<Scene*> Loaded() const;
    // The same into `out`, whose room is reused (the renderer asks every frame).
    void Loaded(std::vector<Scene*>& out) const;

    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<const std::string&> SceneUnloaded;

    // Runs the pending operations whose frame has come; called by the runtime at the end of each frame.
    void ProcessPending(std::uint64_t frame);
    void UnloadAll();

private:
    struct Pending {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::uint64_t requestedFrame;
        std::shared_ptr<SceneOperation> operation;
    };

    static std::map<std::string, Builder>& Builders();
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void Unload(const std::string& name);

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Pending> _pending;
    Scene* _active = nullptr;
};

} // namespace Engine
