#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"

#include <cstddef>
#include <cstdint>

// Input keys of the gradient setters. The alpha of a colour key is ignored.
struct GradientColorKey
{
    ColorRGBAf color;
    float time;
};

struct GradientAlphaKey
{
    float alpha;
    float time;
};

// Maps a time in [0, 1] to a colour through 2 to 8 colour keys and 2 to 8
// alpha keys. Colour key i is the r, g, b of m_Keys[i] at m_ColorTime[i];
// alpha key i is the a of m_Keys[i] at m_AlphaTime[i]; times are 16-bit fixed
// point, 0..65535 standing for 0..1. The used keys of each kind stay sorted by
// time and there are at least two of each.
//
// The layout is the stored form, little-endian: 8 keys, 8 colour times, 8
// alpha times, the two counts, two bytes of alignment (68 bytes).
class Gradient
{
public:
    static constexpr int kMaxKeys = 8;
    static constexpr std::uint16_t kMaxTime = 65535;

    // Opaque white at times 0 and 1 for both kinds; the unused keys are zero.
    Gradient();

    // The first min(count, 8) keys are converted, sorted by time (equal times
    // keep their order) and stored; with fewer than two, the first key is
    // repeated at times 0 and 1. Each kind leaves the other's bytes alone.
    void SetColorKeys(const GradientColorKey* keys, int count);
    void SetAlphaKeys(const GradientAlphaKey* keys, int count);
    void SetKeys(const GradientColorKey* colorKeys, int colorCount, const GradientAlphaKey* alphaKeys, int alphaCount);

    // The colour at time (clamped to [0, 1]; NaN counts as 0), interpolated
    // in fixed point between the keys around it.
    ColorRGBA32 Evaluate(float time) const;

    int GetNumColorKeys() const { return m_NumColorKeys; }
    int GetNumAlphaKeys() const { return m_NumAlphaKeys; }
    ColorRGBA32 GetKey(int index) const { return m_Keys[index]; }
    std::uint16_t GetColorTime(int index) const { return m_ColorTime[index]; }
    std::uint16_t GetAlphaTime(int index) const { return m_AlphaTime[index]; }

    // Restores the key-count invariant after the fields were read from stored
    // data: counts above 8 become 8; a count below 2 becomes 2 with the first
    // key repeated at times 0 and 1.
    void CompleteKeysAfterRead();

private:
    void CompleteColorKeys();
    void CompleteAlphaKeys();

    ColorRGBA32 m_Keys[kMaxKeys];
    std::uint16_t m_ColorTime[kMaxKeys];
    std::uint16_t m_AlphaTime[kMaxKeys];
    std::uint8_t m_NumColorKeys;
    std::uint8_t m_NumAlphaKeys;

    friend struct GradientLayout;
};

// The stored offsets of the fields.
struct GradientLayout
{
    static constexpr std::size_t kKeys = 0;
    static constexpr std::size_t kColorTime = 32;
    static constexpr std::size_t kAlphaTime = 48;
    static constexpr std::size_t kNumColorKeys = 64;
    static constexpr std::size_t kNumAlphaKeys = 65;
    static constexpr std::size_t kSize = 68;

    static constexpr bool Matches()
    {
        return offsetof(Gradient, m_Keys) == kKeys && offsetof(Gradient, m_ColorTime) == kColorTime &&
               offsetof(Gradient, m_AlphaTime) == kAlphaTime && offsetof(Gradient, m_NumColorKeys) == kNumColorKeys &&
               offsetof(Gradient, m_NumAlphaKeys) == kNumAlphaKeys && sizeof(Gradient) == kSize;
    }
};
