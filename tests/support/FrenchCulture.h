#pragma once

namespace Testing {

// Sets the French culture for the life of the guard, then puts the previous one back. Its own unit, so
// that tests of texts need not see the culture's namespace next to the text control.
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
