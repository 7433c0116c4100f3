#pragma once
#include "engine/core/Component.h"

// Ties cloud recognition to the life of its scene object: selected while the object is active.
class CloudRecoActivator : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
