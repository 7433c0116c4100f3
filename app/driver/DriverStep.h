#pragma once
#include "engine/core/Vector2.h"

#include <string>
#include <string_view>

namespace Drive {

// What a step of a drive script does; the script's own word for it is in DriverScript.
enum class StepKind {
    WaitFor,
    Tap,
    LongPress,
    Type,
    Erase,
    Scroll,
    Swipe,
    Back,
    Enter,
    Close,
    Wait,
    ExpectText,
    ExpectNoText,
    ExpectScreen,
    Screenshot,
    SetPref,
    LoadScene,
    Camera,
    Network,
    Show,
    Hide,
    Copy,
    Paste,
    ExpectOpened,
    OpenWine,
    Quit,
};

// Where a tap lands: a visible label by its text, an object by its "root/child" path, or a point.
struct StepTarget {
    enum class Kind { None, Text, Path, Point };
    Kind kind = Kind::None;
    std::string name;      // the text or the path
    Engine::Vector2 point; // window pixels, origin at the top-left corner, y downwards
};

// One line of a script, parsed.
struct DriverStep {
    StepKind kind = StepKind::Quit;
    int line = 0;
    std::string source; // the line as written, for messages
    StepTarget target;
    // Typed text, expected text or screen key, screenshot file, preference key, EAN, scene or camera.
    std::string text;
    std::string value;        // preference value
    std::string_view network; // what a network step turns the network to: "on", "off" or "stalled"
    Engine::Vector2 from, to; // a swipe's ends, window pixels
    double seconds = 0;       // a wait, a swipe's length; a wait-for's own time limit when above 0
    float distance = 0;       // a scroll's distance in pixels, positive to see what is further down
    int count = 0;            // characters to erase
};

} // namespace Drive
