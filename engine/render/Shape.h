#pragma once
// The procedural shapes every sprite and UI image is drawn from; the game ships no image files.

namespace zumbrel {

enum class Shape {
    Rectangle,
    RoundedRectangle, // corners of cornerRadius
    Circle,           // an ellipse filling the size
    Triangle,         // pointing up
    Polygon,          // the points given, in the size's units, centred on the object
    Star,             // starPoints tips; inner radius = starInnerRatio × outer
    Capsule,          // a rectangle with fully round ends along its longer side
    Ring,             // a circle outline of ringThickness (fraction of the radius)
};

} // namespace zumbrel
