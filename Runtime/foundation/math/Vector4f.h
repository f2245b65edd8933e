/*
 * Holds four consecutive floats by value, reachable by name, pointer or index.
 */
#pragma once

// A four-component float vector (shader parameters, homogeneous points).
struct Vector4f
{
    float x;
    float y;
    float z;
    float w;

    Vector4f() = default;
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    // The index runs from 0 for x to 3 for w and is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    // Exact comparison: a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    constexpr bool operator!=(const Vector4f& v) const { return !(*this == v); }
};

static_assert(sizeof(Vector4f) == 16, "Vector4f is four packed floats in stored data");
