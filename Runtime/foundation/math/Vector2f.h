/*
 * Holds two floats by value, with componentwise arithmetic and exact comparison.
 */
#pragma once

// A two-component float vector (texture coordinates, UI positions).
struct Vector2f
{
    float x;
    float y;

    // Plain default initialisation leaves x and y unset; Vector2f() with parentheses or braces
    // zeroes them.
    Vector2f() = default;
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    constexpr Vector2f operator+(const Vector2f& v) const { return Vector2f(x + v.x, y + v.y); }
    constexpr Vector2f operator-(const Vector2f& v) const { return Vector2f(x - v.x, y - v.y); }
    constexpr Vector2f operator*(float s) const { return Vector2f(x * s, y * s); }
    constexpr Vector2f operator-() const { return Vector2f(-x, -y); }
    // No tolerance is applied: 0 equals -0, and a NaN component makes a vector unequal even to
    // itself.
    constexpr bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vector2f& v) const { return !(*this == v); }
};

static_assert(sizeof(Vector2f) == 8, "Vector2f is two packed floats in stored data");
