#pragma once
#include "engine/storage/Preferences.h"

namespace Engine {

// Preferences that last as long as the object: for tests and for runs that must leave nothing behind.
class MemoryPreferences final : public Preferences {
protected:
    bool Persist(std::string_view, const Value*) override { return true; }
};

} // namespace Engine
