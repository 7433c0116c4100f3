/*
 * Contrasts two singleton bases for components. The scene singleton hands out the latest created
 * instance and, once that is gone, searches the loaded scenes for an active one; the core
 * singleton keeps the first, logs an error for a second and becomes empty when its owner is
 * destroyed. The tests create and destroy components, stepping the harness so that destruction and
 * unloading take effect before the instance is read.
 */
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "app/core/Vantor/Core/Singleton.h"
#include "engine/core/Runtime.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace Managers {
// Each type passes itself to its base, so it has an instance of its own. The namespace matters
// too: the error text expected below contains "Managers.TestCoreManager".
struct TestSceneManager : Helpers::Singletons::SceneSingleton<TestSceneManager> {};
struct TestCoreManager : Vantor::Core::Singleton<TestCoreManager> {};
} // namespace Managers

namespace {

using Managers::TestCoreManager;
using Managers::TestSceneManager;

struct SingletonTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Main");
};

TEST_F(SingletonTest, SceneSingletonLatestCreatedWins) {
    auto& first = scene.CreateObject("first").AddComponent<TestSceneManager>();
    EXPECT_EQ(TestSceneManager::Instance(), &first);
    auto& second = scene.CreateObject("second").AddComponent<TestSceneManager>();
    EXPECT_EQ(TestSceneManager::Instance(), &second);
    // Replacing the instance is normal for this base, so no error is logged.
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(SingletonTest, SceneSingletonLooksUpTheFirstActiveObjectWhenItsInstanceIsGone) {
    Engine::SceneObject& hidden = scene.CreateObject("hidden");
    // Must come before the component is added: on an active object the manager would be created
    // and registered at once.
    hidden.SetActive(false);
    hidden.AddComponent<TestSceneManager>(); // never created: inactive
    auto& a = scene.CreateObject("a").AddComponent<TestSceneManager>();
    auto& b = scene.CreateObject("b").AddComponent<TestSceneManager>();
    EXPECT_EQ(TestSceneManager::Instance(), &b);
    Engine::Destroy(b.GetSceneObject());
    harness.Step();
    // The hidden object was created before this one, yet the search passes over it.
    EXPECT_EQ(TestSceneManager::Instance(), &a) << "the first active one in the loaded scenes";
    Engine::Destroy(a.GetSceneObject());
    harness.Step();
    EXPECT_EQ(TestSceneManager::Instance(), nullptr) << "inactive objects are not found";
}

TEST_F(SingletonTest, SceneSingletonFindsAnObjectOfAnotherLoadedScene) {
    Engine::Scene& ar = harness.EmptyScene("ARScene");
    auto& manager = ar.CreateObject("manager").AddComponent<TestSceneManager>();
    Engine::Destroy(manager.GetSceneObject());
    // Created after the destruction of the first manager is requested but before the step, so the
    // end of the first must not leave the singleton empty.
    auto& other = ar.CreateObject("other").AddComponent<TestSceneManager>();
    harness.Step();
    EXPECT_EQ(TestSceneManager::Instance(), &other);
    harness.GetRuntime().GetScenes().UnloadAsync("ARScene");
    harness.Step(2);
    EXPECT_EQ(TestSceneManager::Instance(), nullptr) << "an AR-scene manager is gone with its scene";
}

TEST_F(SingletonTest, CoreSingletonFirstWinsAndASecondOneLogsAnError) {
    EXPECT_EQ(TestCoreManager::Instance(), nullptr);
    auto& first = scene.CreateObject("first").AddComponent<TestCoreManager>();
    scene.CreateObject("second").AddComponent<TestCoreManager>();
    // The second component does not displace the first; it only causes the error checked below.
    EXPECT_EQ(TestCoreManager::Instance(), &first);
    EXPECT_TRUE(harness.Log().Contains("Multiple instances of Managers.TestCoreManager is not allowed",
                                       Engine::LogLevel::Error));
}

TEST_F(SingletonTest, CoreSingletonDoesNoLookupAndAcceptsANewOneOnceTheFirstIsDestroyed) {
    auto& first = scene.CreateObject("first").AddComponent<TestCoreManager>();
    Engine::Destroy(first.GetSceneObject());
    harness.Step();
    EXPECT_EQ(TestCoreManager::Instance(), nullptr);
    auto& next = scene.CreateObject("next").AddComponent<TestCoreManager>();
    // The destroyed owner has freed the place, so the new component registers without the error
    // for multiple instances.
    EXPECT_EQ(TestCoreManager::Instance(), &next);
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(SingletonTest, CoreSingletonOnAnInactiveObjectRegistersWhenFirstActivated) {
    Engine::SceneObject& object = scene.CreateObject("later");
    object.SetActive(false);
    auto& manager = object.AddComponent<TestCoreManager>();
    EXPECT_EQ(TestCoreManager::Instance(), nullptr);
    object.SetActive(true);
    // No step lies between activation and this check: registration happens within SetActive.
    EXPECT_EQ(TestCoreManager::Instance(), &manager);
}

} // namespace
