/*
 * Lets callers read and set an on/off look without knowing the class behind it, which may ignore
 * `animate`.
 */
#pragma once

namespace Gui::Interfaces {

// An on/off look.
class IToggleState {
public:
    virtual ~IToggleState() = default;
    virtual bool IsOn() const = 0;
    virtual void Toggle() = 0;
    virtual void SetToggleOn(bool animate) = 0;
    virtual void SetToggleOff(bool animate) = 0;
    virtual void SetToggleState(bool state, bool animate) = 0;
};

} // namespace Gui::Interfaces
