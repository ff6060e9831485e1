/*
 * Collects pointer and back-key events and turns them into per-frame state when beginFrame() runs.
 * Each call handles at most one queued pointer edge, so a tap that fits between two frames is
 * spread over two.
 */
#include "engine/Input.h"

namespace zumbrel {

void Input::pressAt(Vec2 screen) {
    pressQueued_ = true;
    queuedPosition_ = screen;
}

void Input::moveTo(Vec2 screen) { queuedPosition_ = screen; }

void Input::releaseAt(Vec2 screen) {
    releaseQueued_ = true;
    queuedPosition_ = screen;
}

void Input::beginFrame() {
    down_ = false;
    up_ = false;
    back_ = backQueued_;
    backQueued_ = false;
    position_ = queuedPosition_;

    if (releaseDeferred_) {
        // The release of a tap that was pressed and released between two frames.
        releaseDeferred_ = false;
        held_ = false;
        up_ = true;
        // A press queued meanwhile stays queued and becomes next frame's down.
        return;
    }
    if (pressQueued_) {
        pressQueued_ = false;
        // A second press while already held gives no new down edge.
        down_ = !held_;
        held_ = true;
        if (releaseQueued_) {
            releaseQueued_ = false;
            releaseDeferred_ = true;
        }
        return;
    }
    if (releaseQueued_) {
        releaseQueued_ = false;
        if (held_) up_ = true;
        held_ = false;
    }
}

void Input::reset() {
    down_ = held_ = up_ = back_ = false;
    pressQueued_ = releaseQueued_ = backQueued_ = releaseDeferred_ = false;
    position_ = queuedPosition_ = {};
}

} // namespace zumbrel
