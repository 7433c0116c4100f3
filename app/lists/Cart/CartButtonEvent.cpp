/*
 * Builds the JSON body of the cart hand-over event and keeps the device id it carries. The first
 * Body() or DeviceId() call on a device may therefore write to the preferences; later ones read
 * the same id back.
 */
#include "app/lists/Cart/CartButtonEvent.h"

#include "app/core/Static/AppData.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/Preferences.h"

#include <fmt/format.h>

#include <random>

namespace Cart {

namespace {

// A version 4 id: 122 random bits, the version and variant bits set.
std::string NewDeviceId() {
    std::random_device device;
    std::mt19937_64 engine((static_cast<std::uint64_t>(device()) << 32) ^ device());
    // The mask clears the version digit and the OR sets it to 4: a third group abcd becomes 4bcd.
    const std::uint64_t high = (engine() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Fixes the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t low = (engine() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

} // namespace

std::string CartButtonEvent::DeviceId() {
    auto& preferences = Engine::Preferences::Current();
    std::string id = preferences.GetString(Static::AppData::DeviceId, "");
    if (id.empty()) {
        id = NewDeviceId();
        preferences.SetString(Static::AppData::DeviceId, id);
    }
    return id;
}

std::string CartButtonEvent::Body(const std::string& cartUrl) {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("deviceId").String(DeviceId()).Key("data").BeginObject();
    writer.Key("type").String("CartButton").Key("cartUrl").String(cartUrl).EndObject().EndObject();
    return writer.Take();
}

} // namespace Cart
