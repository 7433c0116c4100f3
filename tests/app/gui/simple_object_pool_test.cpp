/*
 * Checks that a pool reuses returned objects, builds new ones from its template only when it has
 * none idle, and turns away objects it did not hand out. The template's callback counts builds,
 * which is how the tests tell a reused object from a new one.
 */
#include "app/gui/Helpers/PooledObject.h"
#include "app/gui/Helpers/SimpleObjectPool.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

using Helpers::SimpleObjectPool;

struct SimpleObjectPoolTest : ::testing::Test {
    Testing::Harness harness;
    // These members initialise one another in declaration order, from harness to scene to list to
    // pool, so they must not be reordered.
    Engine::Scene& scene = harness.EmptyScene();
    Engine::SceneObject& list = scene.CreateObject("List");
    SimpleObjectPool& pool = list.AddComponent<SimpleObjectPool>();
    int built = 0;

    void SetUp() override {
        pool.objectTemplate = Engine::Template("Item", [this](Engine::SceneObject&) { ++built; });
    }
};

TEST_F(SimpleObjectPoolTest, AReturnedObjectIsHandedOutAgainActiveAndAtTheTop) {
    Engine::SceneObject* first = pool.GetObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<Helpers::PooledObject>()->pool.Get(), &pool);
    // Gives the object a parent so that the return has something to detach.
    first->SetParent(&list);
    pool.ReturnObject(*first);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(pool.GetInactiveCount(), 1u);

    EXPECT_EQ(pool.GetObject(), first);
    EXPECT_TRUE(first->IsActiveSelf());
    // The only idle object is already out again, so this call has to build a second one, which
    // brings the count to 2.
    EXPECT_NE(pool.GetObject(), first);
    EXPECT_EQ(built, 2);
}

TEST_F(SimpleObjectPoolTest, AnObjectFromElsewhereIsDestroyedWithAWarning) {
    Engine::SceneObject& stranger = scene.CreateObject("Stranger");
    pool.ReturnObject(stranger);
    EXPECT_TRUE(harness.Log().Contains("Stranger was returned to a pool it wasn't spawned from! Destroying.",
                                       Engine::LogLevel::Warning));
    // Checked without a step in between: the object is already marked for destruction when
    // ReturnObject comes back.
    EXPECT_TRUE(stranger.IsDestroying());
    EXPECT_EQ(pool.GetInactiveCount(), 0u);
}

TEST_F(SimpleObjectPoolTest, AnEmptyTemplateGivesNothing) {
    // Nothing has been returned yet, so the pool has no idle object to fall back on and must give
    // null.
    pool.objectTemplate = Engine::Template();
    EXPECT_EQ(pool.GetObject(), nullptr);
}

} // namespace
