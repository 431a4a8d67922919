#pragma once
// Maths whose results are the same bits on every platform the game runs on. The C library's
// pow, sin and cos are allowed to differ in their last bit between glibc and wasi-libc (and
// glibc picks another routine on a CPU with FMA), which is enough to send a battle of the same
// seed another way. Battle rules (stat scaling, experience) and everything that moves a body
// (rotations of transforms and colliders) use these instead: they are built from +, -, *, /
// and exact steps only, which IEEE 754 rounds the same everywhere.
namespace engine {

// base to the power exponent. Agrees with std::pow to within an ulp; exact for exponent 0 or 1
// and whenever base is 0 or 1. A negative base takes integer exponents only (NaN otherwise).
float Pow(float base, float exponent);

struct SinCos {
    float sin = 0, cos = 1;
};
// The sine and cosine of an angle in degrees; exact at every multiple of 90.
SinCos SinCosDegrees(float degrees);

}  // namespace engine
