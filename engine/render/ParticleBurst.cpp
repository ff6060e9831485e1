/*
 * Throws short-lived shapes and animates them by hand. play() appends a batch of particles with
 * randomised direction, speed and life, update() moves, ages and removes them, and draw() derives
 * size, fade and rotation from each particle's age. The flag set in play() picks the transform
 * that draw() applies to the stored positions.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"
#include "engine/render/ScreenSpace.h"

namespace zumbrel {

void ParticleBurst::onEnable() {
    if (playOnEnable) play();
}

void ParticleBurst::play() {
    GameObject* obj = gameObject();
    if (!obj || !isActiveAndEnabled()) return;
    // On a canvas the burst lives in the object's own units (coin bursts on panels follow
    // their panel); in the world it stays where it was thrown.
    localSpace_ = ScreenSpaceRoot::under(obj);
    const Vec2 origin = localSpace_ ? Vec2{} : obj->position().xy();
    Random seeded(seed + plays_);
    // A non-zero seed is offset by the play count, so repeated plays differ from one another while
    // the whole sequence stays repeatable.
    Random& rng = seed ? seeded : Random::global();
    ++plays_;
    const int n = std::clamp(count, 0, 2000);
    for (int i = 0; i < n; ++i) {
        Particle p;
        const float angle = direction + rng.rangeFloat(-spread * 0.5f, spread * 0.5f);
        const float sp = speed * (1 + rng.rangeFloat(-speedVariation, speedVariation));
        p.position = origin;
        p.velocity = Vec2(1, 0).rotated(angle) * sp;
        // The floor keeps life above zero, because draw() divides the age by it.
        p.life = std::max(0.05f, lifetime * (1 + rng.rangeFloat(-lifetimeVariation, lifetimeVariation)));
        p.spin = rng.rangeFloat(-360, 360);
        p.color = colors.empty() ? startColor : colors[size_t(rng.range(0, int(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleBurst::stop() { particles_.clear(); }

void ParticleBurst::update() {
    const float dt = Time::deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: with gravity 6, dt 0.1 and an upward speed of 4, the
        // speed becomes 3.4 and the step 0.34.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticleBurst::draw(DrawContext& ctx) {
    const Affine2& frame = localSpace_ ? ctx.toPixels : ctx.worldToPixels;
    for (const Particle& p : particles_) {
        const float f = clamp01(p.age / p.life);
        const float s = lerp(size, endSize, f);
        ShapeDesc d;
        d.shape = shape;
        d.rect = {-s * 0.5f, -s * 0.5f, s, s};
        // Hold the colour, then fade over the second half of the life.
        const float fade = f < 0.5f ? 1.0f : 1.0f - (f - 0.5f) * 2.0f;
        // At three quarters of the life `fade` is 0.5, so an alpha of 255 becomes 127.
        d.color = p.color.modulated(ctx.tint).withAlpha(uint8_t(float(p.color.a) * fade));
        ctx.painter.fill(d, frame * Affine2::trs(p.position, p.spin * p.age, {1, 1}));
    }
}

} // namespace zumbrel
