#pragma once
// Where a text sits in its rectangle; the painter lays texts out, the UI's Text picks one.

namespace zumbrel {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace zumbrel
