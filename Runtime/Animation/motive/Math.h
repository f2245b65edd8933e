#pragma once

namespace motive
{
// The runtime's four-lane vector of floats, 16-aligned so arrays of them and
// the records holding them can be moved with vector loads.
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    bool operator==(const float4&) const = default;
};

// A transform: translation, rotation quaternion and scale. The default is
// the identity.
struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    bool operator==(const xform&) const = default;
};

static_assert(sizeof(float4) == 16 && alignof(float4) == 16, "float4 is one 16-byte lane group");
static_assert(sizeof(xform) == 48 && alignof(xform) == 16, "xform is three float4");
} // namespace motive
