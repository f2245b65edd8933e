/*
 * A plain aggregate of four floats with exact, tolerance-free comparison, so a NaN field makes a
 * rectangle unequal even to itself.
 */
#pragma once

// An axis-aligned rectangle: its minimum corner and its size.
struct Rectf
{
    float x;
    float y;
    float width;
    float height;

    // Leaves the fields uninitialised in a plain declaration; Rectf{} zeroes them.
    Rectf() = default;
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    constexpr bool operator==(const Rectf& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    constexpr bool operator!=(const Rectf& r) const { return !(*this == r); }
};

static_assert(sizeof(Rectf) == 16, "Rectf is four packed floats in stored data");
