#pragma once
// A simple burst: play() throws `count` small shapes out of the object's position; each flies
// with its own speed and direction, falls under `gravity`, shrinks and fades over its life.
// Particles live in world space (they stay where they were thrown when the object moves); on a
// canvas they live in the object's own units, and speeds and sizes are canvas units.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Shape.h"

namespace zumbrel {

class ParticleBurst : public Behaviour<ParticleBurst, Drawable> {
public:
    int count = 16;
    float speed = 4.0f;             // world units per second
    float speedVariation = 0.5f;    // each particle: speed × (1 ± variation)
    float lifetime = 0.7f;          // seconds of game time
    float lifetimeVariation = 0.3f;
    float gravity = 6.0f;           // downward acceleration, world units per second²
    float size = 0.18f;             // world units at birth
    float endSize = 0.05f;
    float direction = 90.0f;        // degrees, 90 = up
    float spread = 360.0f;          // full cone angle in degrees
    Shape shape = Shape::Circle;
    // Each particle takes one of these (the start colour when empty) and fades to alpha 0.
    std::vector<Color> colors;
    Color startColor = Color::hex(0xffd23f);
    bool playOnEnable = false;
    uint64_t seed = 0;              // 0 = a different burst each play

    void play();
    void stop();                    // removes the live particles
    bool isPlaying() const { return !particles_.empty(); }
    size_t aliveCount() const { return particles_.size(); }

    void onEnable() override;
    void update() override;
    void draw(DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float spin = 0;
        Color color;
    };
    std::vector<Particle> particles_;
    uint64_t plays_ = 0;
    bool localSpace_ = false;
};

} // namespace zumbrel
