/*
 * Makes a list of changes to one small tree and checks after each whether
 * SceneObject::HierarchyVersion differs from its value before. The cases share the tree and build
 * on one another, so their order matters: C must be made before it can be moved and destroyed, and
 * B must sit under A before "A/B" can be found.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Marker : Engine::Component {};

// Every change of what exists or where it sits moves the version on; flags and finding things do not.
TEST(HierarchyVersion, MovesOnWithEveryChangeOfTheTreeAndNotWithFlags) {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Main");
    Engine::SceneObject& root = scene.CreateObject("Root");
    Engine::SceneObject& a = Engine::SceneObject::Create("A", &root);
    Engine::SceneObject& b = Engine::SceneObject::Create("B", &root);
    Marker& kept = b.AddComponent<Marker>();
    // Set by the case that adds the component and used by the later one that destroys it.
    Marker* marker = nullptr;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool moves;
    };
    // Destruction waits for the end of a frame, so those cases step the harness before the version
    // is read again. In the reordering case B has already left the root, so child 1 is C and
    // moving it first is a real change.
    const Case cases[] = {
        {"object made", [&] { Engine::SceneObject::Create("C", &root); }, true},
        {"component added", [&] { marker = &a.AddComponent<Marker>(); }, true},
        {"reparented", [&] { b.SetParent(&a); }, true},
        {"reordered", [&] { root.GetChild(1).SetAsFirstSibling(); }, true},
        {"component destroyed", [&] { Engine::Destroy(*marker), harness.Step(); }, true},
        {"object destroyed", [&] { Engine::Destroy(*root.Find("C")), harness.Step(); }, true},
        {"deactivated", [&] { a.SetActive(false); }, false},
        {"component disabled", [&] { kept.SetEnabled(false); }, false},
        {"found", [&] { EXPECT_NE(root.Find("A/B"), nullptr); }, false},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = Engine::SceneObject::HierarchyVersion();
        c.change();
        EXPECT_EQ(Engine::SceneObject::HierarchyVersion() != before, c.moves) << c.name;
    }
}

} // namespace
