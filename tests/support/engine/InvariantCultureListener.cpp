/*
 * Puts the invariant culture in place before each test's fixture is constructed.
 */
#include "tests/support/engine/InvariantCultureListener.h"

#include "engine/strings/Culture.h"

namespace Testing {

void InvariantCultureListener::OnTestStart(const ::testing::TestInfo&) {
    Engine::Strings::Culture::SetCurrent(Engine::Strings::Culture::Invariant());
}

} // namespace Testing
