#pragma once
// The pointer (mouse or touch) and the back key, as game code reads them during a frame.
// Events arrive from SDL or from the script driver between frames; beginFrame() turns them
// into this frame's state, so "down this frame" and "up this frame" are true for exactly one
// frame each. Positions are screen pixels with the origin at the bottom left.

#include "engine/Math.h"
#include "engine/Viewport.h"

namespace zumbrel {

class Input {
public:
    static bool pointerDown() { return down_; }   // pressed this frame
    static bool pointerHeld() { return held_; }   // pressed now
    static bool pointerUp() { return up_; }       // released this frame
    static Vec2 pointerPosition() { return position_; }
    static bool backPressed() { return back_; }   // the device's back key, this frame

    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }
    // The window's size: what pointer positions are measured over. Painting never changes it;
    // a picture of another size is painted with its own Viewport.
    static Viewport viewport() { return {screenWidth_, screenHeight_}; }
    static void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // Event side (SDL pump or driver). A press and release queued before the same frame still
    // give one frame down and the following frame up, so no tap is lost.
    static void pressAt(Vec2 screen);
    static void moveTo(Vec2 screen);
    static void releaseAt(Vec2 screen);
    static void pressBack() { backQueued_ = true; }

    // Called once per frame before anything reads the state.
    static void beginFrame();
    static void reset();

private:
    static inline bool down_ = false, held_ = false, up_ = false, back_ = false;
    static inline Vec2 position_;
    static inline bool pressQueued_ = false, releaseQueued_ = false, backQueued_ = false;
    static inline bool releaseDeferred_ = false;
    static inline Vec2 queuedPosition_;
    static inline int screenWidth_ = 540, screenHeight_ = 960;
};

} // namespace zumbrel
