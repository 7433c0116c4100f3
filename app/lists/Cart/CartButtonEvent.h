#pragma once
#include <string>

namespace Cart {

// The usage event of a hand-over to the shop: {"deviceId":…,"data":{"type":"CartButton","cartUrl":…}}.
class CartButtonEvent {
public:
    static std::string Body(const std::string& cartUrl);
    // The preferences' "DeviceId"; made once (a random id in its 36-character lower-case form) and kept.
    static std::string DeviceId();
};

} // namespace Cart
