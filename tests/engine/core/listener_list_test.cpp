/*
 * Checks a listener list that can be changed while it is being walked. Each hearer logs its name
 * and may then run an action, which is how the tests add, remove or destroy listeners, or start
 * another pass, in the middle of one. Pass clears the log, walks the list once and returns a copy
 * of the log, so its result shows who was told and in what order.
 */
#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class IHearing {
public:
    virtual ~IHearing() = default;
    virtual void Hear() = 0;
};

// Writes its name in the log when told, then does what it was given to do.
class Hearer : public IHearing {
public:
    Hearer(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void Hear() override {
        _log.push_back(_name);
        if (then) then();
    }
    // Runs after the name is logged, so a hearer that removes or destroys something still shows up
    // in the pass.
    std::function<void()> then;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// A listener that is an engine object, so the list links it weakly.
class ObjectHearer : public Engine::Object, public Hearer {
public:
    using Hearer::Hearer;
};

class ListenerListTest : public testing::Test {
protected:
    std::vector<std::string> Pass() {
        log.clear();
        list.ForEach([](IHearing& l) { l.Hear(); });
        return log;
    }
    using Log = std::vector<std::string>;

    // Declared before the hearers, which keep a reference to it.
    Log log;
    Engine::ListenerList<IHearing> list;
    Hearer a{"a", log}, b{"b", log}, c{"c", log};
};

TEST_F(ListenerListTest, TellsEachListenerOnceInTheOrderAdded) {
    EXPECT_TRUE(list.Empty());
    list.Add(b);
    list.Add(a);
    // Adding a listener again neither repeats it nor moves it, so b keeps its first place.
    // Removing one that is no longer listed does nothing.
    list.Add(b);
    list.Add(c);
    EXPECT_EQ(Pass(), (Log{"b", "a", "c"}));
    list.Remove(a);
    list.Remove(a);
    EXPECT_FALSE(list.Contains(a));
    EXPECT_TRUE(list.Contains(c));
    EXPECT_EQ(Pass(), (Log{"b", "c"}));
    list.Remove(b);
    list.Remove(c);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(Pass(), Log{});
}

TEST_F(ListenerListTest, AListenerRemovedDuringAPassIsNotToldAnyMore) {
    list.Add(a);
    list.Add(b);
    list.Add(c);
    a.then = [&] { list.Remove(c); };
    b.then = [&] { list.Remove(b); };
    EXPECT_EQ(Pass(), (Log{"a", "b"})) << "c was removed before its turn";
    EXPECT_EQ(Pass(), Log{"a"});
}

TEST_F(ListenerListTest, AListenerAddedDuringAPassIsToldFromTheNextOne) {
    list.Add(a);
    list.Add(b);
    a.then = [&] {
        list.Add(c);
        // b is already listed, so this changes nothing, whereas c is new and has to wait for the
        // next pass.
        list.Add(b);
    };
    EXPECT_EQ(Pass(), (Log{"a", "b"}));
    EXPECT_EQ(Pass(), (Log{"a", "b", "c"}));
}

TEST_F(ListenerListTest, APassInsideAPassKeepsBothConsistent) {
    list.Add(a);
    list.Add(b);
    list.Add(c);
    bool inner = false;
    b.then = [&] {
        // The inner pass reaches b again, and without this guard b would start passes without end.
        if (std::exchange(inner, true)) return;
        list.Remove(a);
        // Walks the list directly, because Pass would clear the log that the outer pass is still
        // filling.
        list.ForEach([](IHearing& l) { l.Hear(); });
        list.Remove(c);
    };
    EXPECT_EQ(Pass(), (Log{"a", "b", "b", "c"}))
        << "the inner pass tells b and c; c is gone before its outer turn";
    EXPECT_EQ(Pass(), Log{"b"});
}

TEST_F(ListenerListTest, AnEngineObjectDestroyedWhileListedIsSkippedAndDropped) {
    auto first = std::make_unique<ObjectHearer>("first", log);
    auto second = std::make_unique<ObjectHearer>("second", log);
    list.Add(*first);
    list.Add(a);
    list.Add(*second);
    first.reset();
    EXPECT_EQ(Pass(), (Log{"a", "second"}));
    a.then = [&] { second.reset(); };
    EXPECT_EQ(Pass(), Log{"a"}) << "destroyed by an earlier listener of the same pass";
    list.Remove(a);
    // Only the entries of the two destroyed objects could remain now, and they do not count as
    // listeners.
    EXPECT_TRUE(list.Empty());
}

TEST_F(ListenerListTest, ANewListenerAtTheAddressOfADestroyedOneIsNotMistakenForIt) {
    // The optional reuses its storage, so the new object has the address of the old one and the
    // list cannot tell them apart by address alone.
    std::optional<ObjectHearer> slot;
    slot.emplace("old", log);
    list.Add(a);
    list.Add(*slot);
    a.then = [&] {
        slot.reset();
        slot.emplace("new", log);
        list.Add(*slot);
    };
    EXPECT_EQ(Pass(), Log{"a"}) << "the one added in the pass waits for the next";
    // Otherwise the second pass would replace the object once more before its turn came.
    a.then = nullptr;
    EXPECT_EQ(Pass(), (Log{"a", "new"}));
}

} // namespace
