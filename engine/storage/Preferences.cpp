/*
 * Serves reads from an in-memory map and sends changes through the subclass's Persist before the
 * map is touched, so readers never see a value that failed to store. A subclass fills the map with
 * Restore when it opens.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"

namespace Engine {

Preferences& Preferences::Current() {
    Runtime& runtime = Runtime::Current();
    if (Preferences* preferences = runtime.FindService<Preferences>()) return *preferences;
    Log::Warning("No preferences store: values are kept in memory for this run");
    runtime.SetService<Preferences>(std::make_shared<MemoryPreferences>());
    return *runtime.FindService<Preferences>();
}

template <class T> const T* Preferences::Find(std::string_view key) const {
    auto it = _values.find(key);
    // get_if gives null for another type and nothing is converted: a key set to the int 3 reads as
    // the fallback through GetFloat.
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

// True for a value of any type, so a getter of the wrong type may still return its fallback.
bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

bool Preferences::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // An absent key counts as deleted, without a call to Persist.
    if (it == _values.end()) return true;
    if (!Persist(key, nullptr)) return false;
    _values.erase(it);
    return true;
}

// Bypasses Persist, since the value comes from the store; a key already present is overwritten.
void Preferences::Restore(std::string key, Value value) {
    _values.insert_or_assign(std::move(key), std::move(value));
}

bool Preferences::Set(std::string_view key, Value value) {
    // Persist must see the value before it is moved into the map below.
    if (!Persist(key, &value)) return false;
    // The map's transparent comparison looks up the string_view directly; a std::string is built
    // just for a new key.
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return true;
}

} // namespace Engine
