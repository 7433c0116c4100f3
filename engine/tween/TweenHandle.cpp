/*
 * Looks the pooled record up anew on each call and changes its fields, leaving rewinding and
 * killing to TweenSystem. Once the record has been released the lookup gives null, and the option
 * setters still return the handle, so calls can be strung together without a check.
 * StartingAtValue also writes to the target at once.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenRecord* TweenHandle::Record() const { return _system ? _system->Find(_slot, _generation) : nullptr; }

TweenHandle& TweenHandle::WithDelay(float seconds) {
    if (auto* r = Record()) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::WithEase(Ease ease) {
    if (auto* r = Record()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::Repeat(int loops, LoopMode mode) {
    if (auto* r = Record()) {
        // 0 still plays one cycle, and every negative count becomes Forever.
        r->loops = loops < 0 ? Forever : (loops == 0 ? 1 : loops);
        r->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::StartingAtValue(const TweenValue& value) {
    if (auto* r = Record()) {
        r->start = value;
        r->hasFrom = true;
        // Shows the start value now, so a delayed tween does not leave the old value visible until
        // it begins.
        if (r->write) r->write(value);
    }
    return *this;
}

TweenHandle& TweenHandle::WhenDone(std::function<void()> callback) {
    if (auto* r = Record()) r->onDone = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::InRealTime(bool real) {
    if (auto* r = Record()) r->realTime = real;
    return *this;
}

TweenHandle& TweenHandle::BindTo(const Object& target) {
    if (auto* r = Record()) {
        r->target = &target;
        // The life token, not the pointer, later tells whether the target still exists.
        r->targetLife = target.LifeToken();
        r->hasTarget = true;
    }
    return *this;
}

TweenHandle& TweenHandle::KeepAfterDone(bool keep) {
    if (auto* r = Record()) r->keep = keep;
    return *this;
}

void TweenHandle::Play() {
    if (auto* r = Record()) r->playing = true;
}

void TweenHandle::Pause() {
    if (auto* r = Record()) r->playing = false;
}

void TweenHandle::Restart() {
    if (auto* r = Record(); r && !r->dead) _system->Rewind(*r);
}

void TweenHandle::Kill() {
    if (auto* r = Record()) _system->Kill(*r);
}

bool TweenHandle::IsActive() const {
    const auto* r = Record();
    // A killed record can still be found until Compact releases it, so `dead` is tested as well.
    return r && !r->dead && !r->TargetGone() && (!r->done || r->keep);
}

bool TweenHandle::IsPlaying() const {
    const auto* r = Record();
    return IsActive() && r->playing && !r->done;
}

} // namespace Engine
