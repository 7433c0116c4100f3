/*
 * Fills a row of stars from an amount and its maximum. Creation either adopts the stars already
 * under the object, when their number is right, or replaces them with new ones from the pool;
 * SetAmount then empties the whole row and fills it from the left. Stars are held by weak
 * reference, so one that has been destroyed is passed over.
 */
#include "app/lists/Rating/RateStarsContainer.h"

#include "app/gui/Components/RateStar.h"
#include "app/gui/Helpers/SimpleObjectPool.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace Rating {

void RateStarsContainer::OnCreate() {
    _objectPool = GetComponent<Helpers::SimpleObjectPool>();
    if (!_objectPool) _objectPool = &GetSceneObject().AddComponent<Helpers::SimpleObjectPool>();
    _objectPool->objectTemplate = starTemplate;
    auto existing = GetSceneObject().GetComponentsInChildren<Gui::Components::RateStar>(true);
    _rateStars.clear();
    // Adopting stars laid out in the scene keeps their placement; any other number is thrown away
    // and built afresh.
    if (static_cast<int>(existing.size()) == starCount) {
        for (auto* star : existing) _rateStars.emplace_back(star);
        return;
    }
    for (auto* star : existing) Engine::Destroy(star->GetSceneObject());
    for (int i = 0; i < starCount; ++i) {
        Engine::SceneObject* object = _objectPool->GetObject();
        if (!object) return;
        object->SetParent(&GetSceneObject());
        Engine::Transform& transform = object->GetTransform();
        // The local transform is reset after the parent is set, so that the star sits plainly in
        // its new parent whatever it carried before.
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalScale({1, 1, 1});
        transform.SetLocalRotation(Engine::Quaternion::Identity());
        _rateStars.emplace_back(object->GetComponent<Gui::Components::RateStar>());
    }
}

void RateStarsContainer::SetAmount(float amount, float maxAmount, bool animate) {
    // An amount of 7 out of 10 on five stars gives 5 * 7 / 10 = 3.5 stars; a maximum of 0 or less
    // gives none, which avoids the division.
    float stars = maxAmount > 0 ? static_cast<float>(starCount) * amount / maxAmount : 0;
    if (!(stars > 0)) stars = 0; // no rating (-1), or not a number
    for (std::size_t i = 0; i < _rateStars.size(); ++i) {
        Gui::Components::RateStar* star = _rateStars[i].Get();
        if (!star) continue;
        star->Fill(0);
        Engine::Transform& transform = star->GetTransform();
        if (animate) {
            transform.SetLocalScale({0, 0, 0});
            // The stars pop up one after another: the first starts after 0.1 s, the second after
            // 0.3 s, the fifth after 0.9 s.
            Engine::TransformTweens::LocalScale(transform, 1.0f, 0.15f)
                .WithDelay((static_cast<float>(i) + 0.5f) * 0.2f);
        } else {
            transform.SetLocalScale({1, 1, 1});
        }
    }
    float remaining = stars;
    // Rounding up counts the partly filled star, so 3.5 touches four stars with 1, 1, 1 and 0.5.
    // The cap keeps an amount above the maximum inside the row.
    const int filled = std::min(static_cast<int>(std::ceil(stars)), static_cast<int>(_rateStars.size()));
    for (int i = 0; i < filled; ++i) {
        if (auto* star = _rateStars[static_cast<std::size_t>(i)].Get()) star->Fill(std::min(remaining, 1.0f));
        if (remaining > 1) remaining -= 1;
    }
}

} // namespace Rating
