/*
 * Makes the tween from its recipe at most once, through Ensure, which OnCreate and the play, pause
 * and restart controls share.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/SceneObject.h"

namespace Engine {

void TweenAnimation::SetRecipe(Recipe recipe, bool autoPlay) {
    _recipe = std::move(recipe);
    _autoPlay = autoPlay;
}

TweenHandle& TweenAnimation::Ensure() {
    if (!_made && _recipe) {
        // Set before the recipe runs, so a recipe that controls this component does not enter here
        // again.
        _made = true;
        _tween = _recipe(GetSceneObject());
        _tween.KeepAfterDone();
        if (!_autoPlay) _tween.Pause();
    }
    return _tween;
}

void TweenAnimation::Play() { Ensure().Play(); }

void TweenAnimation::Pause() { Ensure().Pause(); }

void TweenAnimation::Restart() { Ensure().Restart(); }

// Does not go through Ensure, so killing never makes a tween.
void TweenAnimation::Kill() { _tween.Kill(); }

void TweenAnimation::RestartAll(const SceneObject& root) {
    for (TweenAnimation* animation : root.GetComponentsInChildren<TweenAnimation>(true)) {
        animation->Restart();
        animation->Play();
    }
}

void TweenAnimation::OnCreate() { Ensure(); }

void TweenAnimation::OnDestroy() { _tween.Kill(); }

} // namespace Engine
