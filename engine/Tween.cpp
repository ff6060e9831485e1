/*
 * Turns elapsed time into animated values. The Tweens functions build a tween and enlist it with a
 * scene's manager, whose advance() moves it on each frame. goTo() does the timing: it takes off
 * the delay, finds the loop, hands the time within that loop to applyTime() and reports
 * completion. A Sequence overrides applyTime() to drive its own items from that time, so its
 * tweens are marked nested and the manager leaves them alone. A tween ends by finishing or by
 * being killed, and goTo() ignores it from then on.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace zumbrel {

// Input is clamped to 0..1, but the result may leave that range: OutBack at 0.5 gives about 1.088,
// past the target, before it settles on 1.
float evaluateEase(Ease ease, float t) {
    t = clamp01(t);
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875, and both halves
    // meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: {
        constexpr float n1 = 7.5625f, d1 = 2.75f;
        // Four parabolas that meet at 1. The first reaches 1 at t = 1/2.75; the next is centred on
        // 1.5/2.75, where it dips to 0.75, and the later dips are shallower.
        if (t < 1 / d1) return n1 * t * t;
        if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
        if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
        t -= 2.625f / d1;
        return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic: {
        // The ends are returned exactly, because the formula gives about 1.0005 at t = 1 and the
        // target would be missed slightly.
        if (t == 0 || t == 1) return t;
        constexpr float c4 = (2 * kPi) / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    }
    return t;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops make 6.5. Zero loops
// count as one, and a negative number means endless.
float Tween::totalDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return delay_ + duration() * static_cast<float>(std::max(loops_, 1));
}

void Tween::kill(bool complete) {
    if (!isActive()) return;
    if (complete) {
        // An endless tween has no final time to jump to, so it stays at its present time and the
        // block below marks it finished.
        goTo(totalDuration() < std::numeric_limits<float>::infinity() ? totalDuration() : elapsed_);
        if (!finished_) {
            finished_ = true;
            if (onComplete_) onComplete_();
        }
    }
    killed_ = true;
}

// Takes the time since the tween's start, delay included, not a step. Returns true once the tween
// is over.
bool Tween::goTo(float elapsed) {
    if (killed_ || finished_) return true;
    if (!targetAlive()) {
        killed_ = true; // the object is gone: end without a word
        return true;
    }
    elapsed_ = elapsed;
    const float t = elapsed - delay_;
    if (t < 0) return false;
    if (!begun_) {
        begun_ = true;
        // Put off until the delay has passed, so that start values are read from the object as it
        // is then, after earlier tweens have moved it.
        begin();
    }
    const float d = duration();
    const int loops = loops_ == 0 ? 1 : loops_;
    // A tween without length finishes at its first step, even an endless one, which also keeps the
    // division by d below away from zero.
    if (d <= 0 || (loops > 0 && t >= d * static_cast<float>(loops))) {
        // A yoyo with an even number of loops ends where it began: 2 loops finish at time 0, 3
        // loops at d.
        const bool backwards = loopType_ == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1;
        applyTime(backwards ? 0 : d);
        // A setter or callback run by applyTime() may have killed this tween, and then completion
        // is not reported.
        if (killed_) return true;
        // Set before the callback, so that a callback which calls goTo() on this tween cannot
        // complete it twice.
        finished_ = true;
        if (onComplete_) onComplete_();
        return true;
    }
    // With d = 2 and t = 2.5 this is loop 1 at 0.5. A yoyo runs odd loops backwards, so it uses
    // 1.5 instead.
    const int loop = static_cast<int>(std::floor(t / d));
    float loopTime = t - static_cast<float>(loop) * d;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) loopTime = d - loopTime;
    applyTime(loopTime);
    return killed_;
}

// --- Sequence ---

std::shared_ptr<Sequence> Sequence::insert(float at, const TweenPtr& tween) {
    if (!tween) return self();
    // The tween was enlisted with a manager when it was made; this flag makes the manager skip it
    // and drop it at its next pass.
    tween->setNested();
    items_.push_back({at, tween, nullptr});
    lastStart_ = at;
    end_ = std::max(end_, at + tween->totalDuration());
    return self();
}

std::shared_ptr<Sequence> Sequence::append(const TweenPtr& tween) { return insert(end_, tween); }

// Starts the tween together with the last one added: after appending 2 s at time 0, joining 3 s
// also starts at 0 and moves the end to 3, where the next append begins.
std::shared_ptr<Sequence> Sequence::join(const TweenPtr& tween) {
    if (!tween) return self();
    const float at = lastStart_;
    insert(at, tween);
    lastStart_ = at;
    return self();
}

std::shared_ptr<Sequence> Sequence::appendInterval(float seconds) {
    // A negative interval is ignored, so the end never moves back over items already placed.
    end_ += std::max(0.0f, seconds);
    return self();
}

// Leaves lastStart_ alone, so a join() after a callback still lines up with the last tween.
std::shared_ptr<Sequence> Sequence::insertCallback(float at, std::function<void()> call) {
    items_.push_back({at, nullptr, std::move(call)});
    end_ = std::max(end_, at);
    return self();
}

std::shared_ptr<Sequence> Sequence::appendCallback(std::function<void()> call) { return insertCallback(end_, std::move(call)); }

void Sequence::applyTime(float loopTime) {
    // Items are visited in the order they were added, so callbacks and tweens that share a
    // start run in the order the sequence was written.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (loopTime < item.start) continue;
        if (item.tween) {
            // Each child gets time counted from its own start: at 2.5, an item starting at 2 is
            // sent to 0.5. A frame that jumps past a child's end still finishes it.
            item.tween->goTo(loopTime - item.start);
        } else if (!item.fired) {
            // Marked before the call, so that a callback which moves the sequence again does not
            // run itself a second time.
            item.fired = true;
            if (item.callback) item.callback();
        }
        // An item's callback may kill the sequence; the items after it must then not run.
        if (!isActive()) return;
    }
}

// --- Manager ---

void TweenManager::advance(float gameDt, float realDt) {
    // Tweens made during this pass (by completion callbacks) start next frame.
    std::vector<TweenPtr> running = tweens_;
    for (const TweenPtr& t : running) {
        // The copy may hold tweens that an earlier callback in this pass killed or put into a
        // sequence, so both are tested again here.
        if (t->nested() || !t->isActive()) continue;
        t->advance(t->realTime() ? realDt : gameDt);
    }
    // Prunes the member list, not the copy, so tweens added during the pass are kept.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const TweenPtr& t) { return t->nested() || !t->isActive(); }),
                  tweens_.end());
}

// Matches on target() and just flags the tweens; the next advance() removes them. ValueTween and
// CallTween define no target() here and end through targetAlive() once their owner is gone.
void TweenManager::killTweensOf(const GameObject* obj) {
    for (const TweenPtr& t : tweens_)
        if (t->target() == obj) t->kill();
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return !t->nested() && t->isActive();
    }));
}

// --- The concrete tweens ---

namespace {

enum class Property { Scale, Position, LocalPosition };

class VectorTween : public Tween {
public:
    VectorTween(GameObject* obj, Property prop, Vec3 to, float d) : obj_(obj), prop_(prop), to_(to), d_(d) {}
    float duration() const override { return d_; }
    const GameObject* target() const override { return obj_.get(); }

protected:
    bool targetAlive() const override { return obj_.alive(); }
    void begin() override { from_ = read(); }
    void apply(float p) override {
        const Vec3 v = Vec3::lerp(from_, to_, p);
        GameObject* o = obj_.get();
        if (!o) return;
        switch (prop_) {
        case Property::Scale: o->setLocalScale(v); break;
        case Property::Position: o->setPosition(v); break;
        case Property::LocalPosition: o->setLocalPosition(v); break;
        }
    }

private:
    // Must cover the same properties as the switch in apply(), or a tween would start from a
    // zero-initialized value and write elsewhere.
    Vec3 read() const {
        GameObject* o = obj_.get();
        if (!o) return {};
        switch (prop_) {
        case Property::Scale: return o->localScale();
        case Property::Position: return o->position();
        case Property::LocalPosition: return o->localPosition();
        }
        return {};
    }
    Ref<GameObject> obj_;
    Property prop_;
    Vec3 from_, to_;
    float d_;
};

class RotateTween : public Tween {
public:
    RotateTween(GameObject* obj, float to, float d) : obj_(obj), to_(to), d_(d) {}
    float duration() const override { return d_; }
    const GameObject* target() const override { return obj_.get(); }

protected:
    bool targetAlive() const override { return obj_.alive(); }
    void begin() override { from_ = obj_ ? obj_->rotation() : 0; }
    void apply(float p) override {
        if (GameObject* o = obj_.get()) o->setRotation(lerp(from_, to_, p));
    }

private:
    Ref<GameObject> obj_;
    float from_ = 0, to_;
    float d_;
};

// The start value is given, so there is nothing to read in begin(). hasOwner_ tells a tween made
// without an owner, which runs freely, from one whose owner has died, which must end.
class ValueTween : public Tween {
public:
    ValueTween(float from, float to, float d, std::function<void(float)> setter, GameObject* owner)
        : from_(from), to_(to), d_(d), setter_(std::move(setter)), owner_(owner), hasOwner_(owner != nullptr) {}
    float duration() const override { return d_; }

protected:
    bool targetAlive() const override { return !hasOwner_ || owner_.alive(); }
    void apply(float p) override {
        if (setter_) setter_(lerp(from_, to_, p));
    }

private:
    float from_, to_, d_;
    std::function<void(float)> setter_;
    Ref<GameObject> owner_;
    bool hasOwner_;
};

// Changes nothing while it runs: its duration is the wait, and the work is done by the completion
// callback.
class CallTween : public Tween {
public:
    CallTween(float d, GameObject* owner) : d_(d), owner_(owner), hasOwner_(owner != nullptr) {}
    float duration() const override { return d_; }

protected:
    bool targetAlive() const override { return !hasOwner_ || owner_.alive(); }
    void apply(float) override {}

private:
    float d_;
    Ref<GameObject> owner_;
    bool hasOwner_;
};

// Uses the object's own scene, or the current one if there is no object or it has no scene. With
// neither, the tween is returned but no manager advances it.
template <typename T>
std::shared_ptr<T> enlist(std::shared_ptr<T> tween, GameObject* obj) {
    Scene* scene = obj && obj->scene() ? obj->scene() : Scene::current();
    if (scene) scene->tweens().add(tween);
    return tween;
}

} // namespace

namespace Tweens {

TweenPtr scaleTo(GameObject* obj, Vec3 target, float duration) {
    return enlist(std::make_shared<VectorTween>(obj, Property::Scale, target, duration), obj);
}
TweenPtr moveTo(GameObject* obj, Vec3 target, float duration) {
    return enlist(std::make_shared<VectorTween>(obj, Property::Position, target, duration), obj);
}
TweenPtr localMoveTo(GameObject* obj, Vec3 target, float duration) {
    return enlist(std::make_shared<VectorTween>(obj, Property::LocalPosition, target, duration), obj);
}
TweenPtr rotateTo(GameObject* obj, float degrees, float duration) {
    return enlist(std::make_shared<RotateTween>(obj, degrees, duration), obj);
}
TweenPtr valueTo(float from, float to, float duration, std::function<void(float)> setter, GameObject* owner) {
    return enlist(std::make_shared<ValueTween>(from, to, duration, std::move(setter), owner), owner);
}
// Even a zero delay does not call back from here; the call comes when a manager advances the
// tween. If the owner is gone by then, goTo() ends the tween without the call.
TweenPtr delayedCall(float seconds, std::function<void()> call, GameObject* owner) {
    auto t = std::make_shared<CallTween>(seconds, owner);
    t->onComplete(std::move(call));
    return enlist(t, owner);
}
// Has no object to take a scene from, so it belongs to whichever scene is current when it is made.
SequencePtr sequence() { return enlist(std::make_shared<Sequence>(), nullptr); }

void killTweensOf(GameObject* obj) {
    // Picks the scene by the same rule as enlist(), so the search goes to the manager that the
    // object's tweens were given to.
    Scene* scene = obj && obj->scene() ? obj->scene() : Scene::current();
    if (scene) scene->tweens().killTweensOf(obj);
}

} // namespace Tweens

} // namespace zumbrel
