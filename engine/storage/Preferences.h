#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Small values kept by key across runs: ints, floats and strings. An absent key reads as the fallback
// (0 or ""), and so does a key that holds another type. A setter that returns true has made its change
// lasting; on false the old value stays.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~Preferences() = default;

    // The store of the current runtime (its Preferences service); an in-memory one is installed, with a
    // warning, when the runtime has none.
    static Preferences& Current();

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool SetInt(std::string_view key, int value) { return Set(key, value); }
    bool SetFloat(std::string_view key, float value) { return Set(key, value); }
    bool SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);

protected:
    // Stores the new value of `key` (nullptr: deleted) before it is seen by readers.
    virtual bool Persist(std::string_view key, const Value* value) = 0;
    // Values already stored, read when the store opens.
    void Restore(std::string key, Value value);

private:
    bool Set(std::string_view key, Value value);
    template <class T> const T* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine
