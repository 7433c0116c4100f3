#pragma once
#include "app/screens/Advice/WineAdvice.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Engine {
class ScrollRect;
class Text;
} // namespace Engine

namespace Advice {

// One fold-out item of the advice list: the question, and its answer shown when unfolded. Unfolding one
// folds the others.
class UI_Advice : public Engine::Component {
public:
    static inline Engine::Event<UI_Advice*> OnSetOn;

    Engine::WeakRef<Engine::Text> question;
    Engine::WeakRef<Engine::Text> answer;
    std::string normal;   // the question's font when folded
    std::string semiBold; // and when unfolded
    Engine::WeakRef<Engine::Text> buttonIcon;
    std::string foldedSprite;   // the icon's glyph when folded
    std::string unfoldedSprite; // and when unfolded

    void Setup(const WineAdvice& advice, Engine::ScrollRect* scrollRect);
    void Toggle();
    void Fold();
    void Unfold();
    bool IsUnfolded() const;

protected:
    void OnCreate() override;

private:
    Engine::WeakRef<Engine::ScrollRect> _scrollRect;
};

} // namespace Advice
