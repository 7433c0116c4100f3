#pragma once

namespace Testing {

// Sets the French culture for the life of the guard, then puts the previous one back.
class FrenchCulture {
public:
    FrenchCulture();
    ~FrenchCulture();
    FrenchCulture(const FrenchCulture&) = delete;
    FrenchCulture& operator=(const FrenchCulture&) = delete;

private:
    const void* _previous;
};

} // namespace Testing
