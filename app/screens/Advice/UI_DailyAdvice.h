#pragma once
#include "app/screens/Advice/WineAdvice.h"
#include "engine/core/Component.h"

#include <optional>

namespace Engine {
class Text;
}

namespace Advice {

// The advice of the day at the end of the home page: the question, and the answer in full or cut with a
// read-more button that shows the rest. With no advice the block stays hidden.
class UI_DailyAdvice : public Engine::Component {
public:
    Engine::SceneObject* showMoreButton = nullptr;
    Engine::WeakRef<Engine::Text> question;
    Engine::WeakRef<Engine::Text> answer;

    void SetupDailyAdvice();
    void ShowFullAnswer();
    void ShowShortAnswer();
    const std::optional<WineAdvice>& CurrentAdvice() const { return _currentAdvice; }

protected:
    void OnCreate() override;

private:
    std::optional<WineAdvice> _currentAdvice;
};

} // namespace Advice
