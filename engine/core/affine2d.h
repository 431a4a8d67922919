#pragma once
// A 2D affine map, p' = [a c; b d] * p + t. Transforms, sprites and interface elements are placed
// with it so that a parent's rotation and scale carry down to its children exactly.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A map that squashes everything to a point has no inverse; the identity stands in so a
    // zero-scaled element cannot produce NaNs in hit tests.
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool Invertible() const { return a * d - b * c != 0; }
    // Length of the image of the local y axis: how much taller things get (text sizes).
    float ScaleY() const { return std::sqrt(c * c + d * d); }

    static Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translate * Rotate(degrees, counter-clockwise) * Scale.
    static Affine2D TRS(Vec2 t, float degrees, Vec2 s) { return TRS(t, SinCosDegrees(degrees), s); }
    // The same with the angle's sine and cosine worked out already.
    static Affine2D TRS(Vec2 t, SinCos turn, Vec2 s) {
        return {turn.cos * s.x, turn.sin * s.x, -turn.sin * s.y, turn.cos * s.y, t.x, t.y};
    }
};

}  // namespace engine
