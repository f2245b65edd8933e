/*
 * Holds a colour as four consecutive floats that GetPtr exposes from r onwards. Equality compares
 * the channels exactly, without tolerance, so a colour with a NaN channel differs even from
 * itself.
 */
#pragma once

// A colour of four floats, nominally in [0, 1].
struct ColorRGBAf
{
    float r;
    float g;
    float b;
    float a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }

    constexpr bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    constexpr bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }
};

static_assert(sizeof(ColorRGBAf) == 16, "ColorRGBAf is four packed floats in stored data");
