#pragma once
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// Where a scene of that name is: a load that is asked for but not done yet is "loading".
enum class SceneLoadState { NotLoaded, Loading, Loaded };

// Progress of an asynchronous scene load or unload. It finishes at the end of a frame, well or not (an
// unknown name, a builder that threw, nothing to unload), and then raises Completed.
class SceneOperation {
public:
    const std::string& GetSceneName() const { return _name; }
    bool IsDone() const { return _state != State::Pending; }
    bool Failed() const { return _state == State::Failed; }
    // 0 while waiting for its frame, 1 once done (the work itself happens within one frame).
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    Event<> Completed;

private:
    friend class Scenes;
    enum class State { Pending, Done, Failed };
    std::string _name;
    State _state = State::Pending;
};

// The scenes of a runtime: builders registered by name, loads (synchronous or spread over frames) and
// unloads, and the scene-loaded event.
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;
    // The scene that holds the root objects kept across loads.
    static constexpr const char* KeptSceneName = "Kept";

    // The scenes of the current runtime.
    static Scenes& Get();

    // Builders are shared by every runtime of the process; registering a name again replaces it.
    static void RegisterBuilder(const std::string& name, Builder builder);
    static bool HasBuilder(const std::string& name);

    // Builds and brings the scene to life now. Null (and an error in the log) for an unknown name. A Single
    // load asked for during a frame (from an update step, a handler, a routine) would destroy its caller
    // while it runs: it happens at the end of the frame instead, and this gives null.
    Scene* Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene at the end of a later frame. Asked again while pending, it gives the same operation;
    // asked after an unload of the scene was queued, it builds the scene again once that unload is done.
    std::shared_ptr<SceneOperation> LoadAsync(const std::string& name,
                                              LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the scene at the end of a later frame, or after its pending load. Null when the scene is
    // neither loaded nor loading.
    std::shared_ptr<SceneOperation> UnloadAsync(const std::string& name);
    // An empty live scene, made active when there is none.
    Scene& CreateScene(const std::string& name);

    bool IsLoaded(const std::string& name) const { return GetByName(name) != nullptr; }
    // Whether the last operation queued for the scene is an unload: loaded now, it is about to go.
    bool IsUnloadPending(const std::string& name) const {
        const Pending* last = LastPending(name);
        return last && !last->load;
    }
    SceneLoadState GetLoadState(const std::string& name) const;
    Scene* GetByName(const std::string& name) const;
    Scene* GetActive() const { return _active; }
    void SetActive(Scene& scene) { _active = &scene; }
    std::vector<Scene*> Loaded() const;
    // Where an object made without a parent goes: the scene (or template) being built, else the active
    // scene, made when there is none.
    Scene& GetTarget();
    // Moves a root object to the scene of kept objects (see SceneObject::KeepAcrossLoads).
    void Keep(SceneObject& root);
    // The same into `out`, whose room is reused (the renderer asks every frame).
    void Loaded(std::vector<Scene*>& out) const;

    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<const std::string&> SceneUnloaded;

    // Runs the pending operations whose frame has come; called by the runtime at the end of each frame.
    void ProcessPending(std::uint64_t frame);
    bool HasPending() const { return !_pending.empty(); }
    // Unloads every scene, the kept one included (the runtime's end).
    void UnloadAll();

    // While a builder runs, objects made without a parent go to its scene (see GetTarget).
    class BuildTarget {
    public:
        BuildTarget(Scenes& scenes, Scene& scene)
            : _scenes(scenes), _previous(std::exchange(scenes._building, &scene)) {}
        ~BuildTarget() { _scenes._building = _previous; }
        BuildTarget(const BuildTarget&) = delete;
        BuildTarget& operator=(const BuildTarget&) = delete;

    private:
        Scenes& _scenes;
        Scene* _previous;
    };

private:
    struct Pending {
        bool load;
        std::string name;
        LoadSceneMode mode;
        std::uint64_t requestedFrame;
        bool thisFrame; // due at the end of the frame that asked for it
        std::shared_ptr<SceneOperation> operation;
    };

    static std::map<std::string, Builder>& Builders();
    // The scene, or null when it failed or its loaded handlers unloaded it again; `built` tells which.
    Scene* BuildScene(const std::string& name, LoadSceneMode mode, bool& built);
    bool Unload(std::string name);
    void UnloadAllBut(const Scene* kept);
    const Pending* FindPending(const std::string& name, bool load) const;
    const Pending* LastPending(const std::string& name) const;
    std::shared_ptr<SceneOperation> Queue(bool load, const std::string& name, LoadSceneMode mode,
                                          bool thisFrame);

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Pending> _pending;
    Scene* _active = nullptr;
    Scene* _kept = nullptr;
    Scene* _building = nullptr;
};

} // namespace Engine
