#pragma once
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Tutorial::Data::Base {

// One page of a tutorial, authored with the app's content.
struct TutorialPart {
    std::string title;
    std::string message;
    std::shared_ptr<Engine::Sprite> illustration; // may be absent
    std::string buttonText;                       // the forward button's label on this page
};

} // namespace Tutorial::Data::Base
