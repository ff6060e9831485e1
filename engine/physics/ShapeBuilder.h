#pragma once
// Turns a collider's outline, given in its object's local units, into Box2D shapes in the frame
// of the body that carries them: the collider's offset and the object's lossy scale first, then
// the object's pose relative to that body.
//
// Box2D asserts on degenerate input (and the Debian library keeps its asserts), so every piece
// is checked here the way b2PolygonShape::Set would see it; a piece that fails is dropped and
// counted, never handed on. Polygons beyond Box2D's eight vertices are split: a convex outline
// into a fan of convex pieces, a concave one into triangles, a self-crossing one into its hull.

#include <deque>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Math.h"

namespace zumbrel {

class ShapeBuilder {
public:
    // `scale` is the object's lossy scale (signs kept: a mirrored object mirrors its outline);
    // `framePosition`/`frameDegrees` place the object in the body's frame.
    ShapeBuilder(Vec2 offset, Vec2 scale, Vec2 framePosition, float frameDegrees);

    void box(Vec2 size);
    void circle(float radius);
    void polygon(const std::vector<Vec2>& points);
    // An open chain of two-sided segments (Box2D's chain shape is one-sided, which a game's edge
    // collider is not).
    void edges(const std::vector<Vec2>& points);

    const std::vector<const b2Shape*>& shapes() const { return shapes_; }
    int dropped() const { return dropped_; }

private:
    b2Vec2 place(Vec2 local) const;
    void addPieces(std::vector<b2Vec2> points);
    void addFan(const std::vector<b2Vec2>& convex);
    bool addConvex(const std::vector<b2Vec2>& piece);

    Vec2 offset_;
    Vec2 scale_;
    Vec2 framePosition_;
    float cos_ = 1;
    float sin_ = 0;
    std::deque<b2PolygonShape> polygons_;
    std::deque<b2CircleShape> circles_;
    std::deque<b2EdgeShape> edges_;
    std::vector<const b2Shape*> shapes_;
    int dropped_ = 0;
};

} // namespace zumbrel
