/*
 * Turns a component's lifecycle hooks into strings, so that recorders sharing one vector show the
 * order of steps across components.
 */
#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Testing {

// Appends "<tag>:<step>" to a shared journal for every lifecycle step it receives.
class LifecycleRecorder : public Engine::Component {
public:
    LifecycleRecorder(std::vector<std::string>& journal, std::string tag)
        : _journal(journal), _tag(std::move(tag)) {}

    int updates = 0;

protected:
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void OnUpdate() override {
        // The counter rises on each update but only the first is journalled.
        if (updates++ == 0) Record("update");
    }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

private:
    void Record(const char* step) { _journal.push_back(_tag + ":" + step); }
    // The journal must outlive the component, whose destroy step still writes to it.
    std::vector<std::string>& _journal;
    std::string _tag;
};

} // namespace Testing
