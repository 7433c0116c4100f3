/*
 * Shows how a Result carries either a value or an error text through layers of calls. Parse makes
 * failures, Store passes them on with its own context, and the tests read both outcomes, including
 * empty optionals and values that can only be moved.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Engine::Fail;
using Engine::Result;

// Accepts digits only, so a sign or a space makes it fail as well.
Result<int> Parse(std::string_view text) {
    if (text.empty()) return Fail("empty");
    if (text.find_first_not_of("0123456789") != std::string_view::npos)
        return Fail("\"{}\" is not a number", text);
    return std::stoi(std::string(text));
}

// A caller one layer up: the callee's failure passes through with this layer's context in front.
Result<void> Store(std::string_view text) {
    auto number = Parse(text);
    // Moves the error out of a Result<int> into a Result<void>, after which number must not be
    // read.
    if (!number) return Result<void>(std::move(number).TakeError()).Context("store");
    return {};
}

TEST(ResultTest, HoldsAValueOrAnErrorText) {
    auto good = Parse("42");
    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(*good, 42);
    EXPECT_EQ(good.ErrorText(), "");

    struct Case {
        std::string_view input, error;
    } cases[] = {{"", "empty"}, {"4x", "\"4x\" is not a number"}};
    for (const auto& c : cases) {
        auto bad = Parse(c.input);
        EXPECT_FALSE(bad) << c.input;
        EXPECT_EQ(bad.ErrorText(), c.error);
        EXPECT_EQ(bad.ValueOr(-1), -1);
    }
}

TEST(ResultTest, ATextGivenWholeIsNotReadAsAFormat) {
    const std::string fromOutside = "unexpected {token} at 100%";
    // With a single argument the text is taken as it is. Read as a format, "{token}" would be a
    // placeholder.
    EXPECT_EQ(Result<int>(Fail(fromOutside)).ErrorText(), fromOutside);
}

TEST(ResultTest, ContextLeadsTheFailureAndLeavesASuccessAlone) {
    // Each layer puts its name in front, so the outermost context comes first: Store adds "store",
    // then the caller adds "preferences".
    EXPECT_EQ(Store("7x").Context("preferences").ErrorText(), "preferences: store: \"7x\" is not a number");
    auto stored = Store("7").Context("preferences");
    EXPECT_TRUE(stored);
    EXPECT_EQ(stored.ErrorText(), "");

    auto value = Parse("12").Context("ignored");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 12);
}

// An empty optional is a value like any other: "nothing there" is a success, not a failure.
TEST(ResultTest, AnEmptyOptionalIsASuccess) {
    Result<std::optional<int>> none = std::nullopt;
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    Result<std::optional<int>> some = 3;
    // The first test asks whether the call succeeded and the second whether it found something, so
    // reaching the number takes two dereferences.
    ASSERT_TRUE(some && *some);
    EXPECT_EQ(**some, 3);
}

TEST(ResultTest, MoveOnlyValuesAreHandedOut) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    ASSERT_TRUE(made);
    // A unique_ptr cannot be copied, so the Result has to be given up as an rvalue, here and for
    // ValueOr below.
    std::unique_ptr<int> owned = std::move(made).Value();
    ASSERT_TRUE(owned);
    EXPECT_EQ(*owned, 5);

    Result<std::unique_ptr<int>> failed = Fail("no memory");
    EXPECT_EQ(std::move(failed).ValueOr(nullptr), nullptr);
}

} // namespace
