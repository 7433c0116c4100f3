#pragma once
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Object;
class Runtime;
class TweenChain;

// The tweens of one runtime, advanced once per frame in the tween phase (after routines, before late
// updates and layout). Records are pooled and reused, so a frame of running tweens allocates nothing.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current runtime's tween system, made on first use.
    static TweenSystem& Current();

    // A tween of a value from what `read` gives when the tween begins to `to`, written through `write`.
    TweenHandle Create(TweenValue to, float duration, std::function<TweenValue()> read,
                       std::function<void(const TweenValue&)> write, const Object* target = nullptr);
    template <class T>
    TweenHandle Animate(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                        const Object* target = nullptr) {
        return Create(
            TweenValue::Of(to), duration, [get = std::move(get)] { return TweenValue::Of(get()); },
            [set = std::move(set)](const TweenValue& v) { set(v.As<T>()); }, target);
    }
    // A tween of a property of `target`, read with get(target) and written with set(target, value). Stateless
    // accessors keep the callbacks small enough to be stored without an allocation.
    template <class T, class Target, class Get, class Set>
    TweenHandle Property(Target& target, T to, float duration, Get get, Set set) {
        return Create(
            TweenValue::Of(to), duration, [&target, get] { return TweenValue::Of(T(get(target))); },
            [&target, set](const TweenValue& v) { set(target, v.As<T>()); }, &target);
    }
    // An empty chain; its steps are added with TweenChain's Then, With, Wait and Call.
    TweenChain CreateChain();

    // Kills, without completion, every tween bound to `target`; returns how many.
    int KillTweensOf(const Object& target);
    // Tweens advanced by the frame (chains count once, their steps not).
    std::size_t RunningCount() const;

    // Runs the tween phase; the runtime calls it.
    void Update();

    // For handles and chains.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    TweenRecord& At(std::uint32_t slot) { return _chunks[slot / Chunk][slot % Chunk]; }
    const TweenRecord& At(std::uint32_t slot) const { return _chunks[slot / Chunk][slot % Chunk]; }
    void Kill(TweenRecord& record);
    void Rewind(TweenRecord& record);
    TweenHandle HandleOf(std::uint32_t slot);

private:
    std::uint32_t Allocate();
    void Release(std::uint32_t slot);
    void Compact();
    void Seek(TweenRecord& record, double elapsed);
    // Runs one of the record's callbacks; one that throws is logged and kills the tween.
    template <class F> bool Callback(TweenRecord& record, F&& f);
    void SeekSteps(TweenRecord& chain, int cycle, double time);
    static TweenValue ValueAt(const TweenRecord& record, int cycle, float progress);

    Runtime* _runtime;
    int _phaseHandler;
    int _demandSource;
    // Records in fixed chunks: they stay put while callbacks create tweens, and neighbours share lines.
    static constexpr std::uint32_t Chunk = 256;
    std::vector<std::unique_ptr<TweenRecord[]>> _chunks;
    std::uint32_t _slots = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
};

} // namespace Engine
