#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Engine {

// An authored tween on a scene object, set up by the object's template. The tween is made when the
// component is created (or when first controlled), kept after it completes, and can be restarted: a panel
// replays its entry animations by restarting every one under it.
class TweenAnimation : public Component {
public:
    // Makes the tween for the object it sits on.
    using Recipe = std::function<TweenHandle(SceneObject& object)>;

    void SetRecipe(Recipe recipe, bool autoPlay = true);

    void Play();
    void Pause();
    void Restart();
    void Kill();
    bool IsPlaying() const { return _tween.IsPlaying(); }
    const TweenHandle& GetTween() const { return _tween; }

    // Restarts and plays every tween animation under `root`, inactive objects included.
    static void RestartAll(const SceneObject& root);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TweenHandle& Ensure();

    Recipe _recipe;
    bool _autoPlay = true;
    bool _made = false;
    TweenHandle _tween;
};

} // namespace Engine
