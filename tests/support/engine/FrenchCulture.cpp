/*
 * Switches the current culture and back, keeping the previous one by address, so that object must
 * outlive the guard.
 */
#include "tests/support/engine/FrenchCulture.h"

#include "engine/strings/Culture.h"

namespace Testing {

using Engine::Strings::Culture;

FrenchCulture::FrenchCulture() : _previous(&Culture::Current()) { Culture::SetCurrent(Culture::French()); }

FrenchCulture::~FrenchCulture() { Culture::SetCurrent(*static_cast<const Culture*>(_previous)); }

} // namespace Testing
