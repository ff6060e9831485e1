#pragma once
// Tweens: scale, move, local move, rotate and plain-value animations over a duration, with an
// ease (linear unless set), a delay, loops, a completion callback and a kill; and sequences of
// them (append, insert at an offset, join, interval, callback), which nest. Tweens run on game
// time unless marked to run on real time. A tween whose object is destroyed ends silently.
//
//   Tweens::sequence()
//       ->append(Tweens::scaleTo(panel, {1.1f, 1.1f, 1}, 0.2f)->setEase(Ease::OutBack))
//       ->append(Tweens::scaleTo(panel, Vec3::one(), 0.1f))
//       ->onComplete([] { Log::debug("panel in"); });
//
// A tween starts on the next tween stage after it is made and takes its start value then.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace zumbrel {

class GameObject;
class Scene;

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine, InBack, OutBack, InOutBack, OutBounce, OutElastic
};
float evaluateEase(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    std::shared_ptr<Tween> setEase(Ease ease) { ease_ = ease; return shared_from_this(); }
    std::shared_ptr<Tween> setDelay(float seconds) { delay_ = seconds; return shared_from_this(); }
    // loops −1 repeats for ever.
    std::shared_ptr<Tween> setLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return shared_from_this();
    }
    std::shared_ptr<Tween> setRealTime(bool realTime = true) { realTime_ = realTime; return shared_from_this(); }
    std::shared_ptr<Tween> onComplete(std::function<void()> call) {
        onComplete_ = std::move(call);
        return shared_from_this();
    }

    // Stops the tween where it is; with complete, it jumps to the end and calls back first.
    void kill(bool complete = false);
    bool isActive() const { return !killed_ && !finished_; }
    bool isComplete() const { return finished_; }
    bool realTime() const { return realTime_; }

    // One loop's length, and the whole run including delay and loops (infinity when endless).
    virtual float duration() const = 0;
    float totalDuration() const;

    // Engine use: moves the tween to `elapsed` seconds from its start. Returns true once ended.
    bool goTo(float elapsed);
    bool advance(float dt) { return goTo(elapsed_ + dt); }
    bool nested() const { return nested_; }
    // The object animated, for killTweensOf; null for values and sequences.
    virtual const GameObject* target() const { return nullptr; }
    void setNested() { nested_ = true; }

protected:
    // Takes the start values; called once, when the tween first runs.
    virtual void begin() {}
    // Puts the target at progress p (eased, 0..1 within one loop).
    virtual void apply(float p) = 0;
    // Sequences drive their children with raw time instead of an eased progress.
    virtual void applyTime(float loopTime) { apply(evaluateEase(ease_, duration() > 0 ? loopTime / duration() : 1.0f)); }
    virtual bool targetAlive() const { return true; }

    Ease ease_ = Ease::Linear;

private:
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    bool begun_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool nested_ = false;
    float elapsed_ = 0;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

class Sequence : public Tween {
public:
    std::shared_ptr<Sequence> append(const TweenPtr& tween);
    // Starts together with the item appended last (or at 0 when there is none).
    std::shared_ptr<Sequence> join(const TweenPtr& tween);
    std::shared_ptr<Sequence> insert(float at, const TweenPtr& tween);
    std::shared_ptr<Sequence> appendInterval(float seconds);
    std::shared_ptr<Sequence> appendCallback(std::function<void()> call);
    std::shared_ptr<Sequence> insertCallback(float at, std::function<void()> call);
    float duration() const override { return end_; }

protected:
    void apply(float) override {}
    void applyTime(float loopTime) override;

private:
    std::shared_ptr<Sequence> self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

private:
    struct Item {
        float start;
        TweenPtr tween;                 // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items_;
    float end_ = 0;
    float lastStart_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

// Runs the top-level tweens of one scene.
class TweenManager {
public:
    void add(const TweenPtr& tween) { tweens_.push_back(tween); }
    void advance(float gameDt, float realDt);
    void killAll() { tweens_.clear(); }
    void killTweensOf(const GameObject* obj);
    size_t activeCount() const;

private:
    std::vector<TweenPtr> tweens_;
};

namespace Tweens {
TweenPtr scaleTo(GameObject* obj, Vec3 target, float duration);
TweenPtr moveTo(GameObject* obj, Vec3 target, float duration);
TweenPtr localMoveTo(GameObject* obj, Vec3 target, float duration);
TweenPtr rotateTo(GameObject* obj, float degrees, float duration);
// Animates a value from → to and hands each step to `setter`; with an owner, it ends silently
// when the owner is destroyed.
TweenPtr valueTo(float from, float to, float duration, std::function<void(float)> setter,
                 GameObject* owner = nullptr);
TweenPtr delayedCall(float seconds, std::function<void()> call, GameObject* owner = nullptr);
SequencePtr sequence();
// Kills the top-level tweens that animate this object (for re-triggered animations).
void killTweensOf(GameObject* obj);
} // namespace Tweens

} // namespace zumbrel
