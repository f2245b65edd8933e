#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>
#include <string>

// The native records of the immediate-mode GUI's styles, shared with the
// script fields that store them and the natives of the managed style.

// A GUI offset: left, right, top, bottom, in this order.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};
static_assert(sizeof(RectOffset) == 16, "an offset is four 32-bit integers");

// One visual state of a style: the background texture (an instance ID, 0 for
// none) and the text colour.
struct GUIStyleState
{
    int32_t background = 0;
    ColorRGBAf textColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
};

// How a control looks: eight visual states, four offsets, font and text
// settings, clipping and content placement. The defaults: no name, no
// backgrounds with opaque black text, zero offsets, no font (the default GUI
// font), alignment 0, no word wrap, rich text on, content overflowing, image
// and text both placed, no offsets, no fixed size, default font size and
// style, stretching in width only.
struct GUIStyle
{
    static constexpr int kStateCount = 8;  // normal, hover, active, focused, onNormal, onHover, onActive, onFocused
    static constexpr int kOffsetCount = 4; // border, margin, padding, overflow
    static constexpr int kReferenceCount = kStateCount + 1; // the backgrounds, then the font

    enum StateIndex
    {
        kNormal = 0,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused
    };
    enum OffsetIndex
    {
        kBorder = 0,
        kMargin,
        kPadding,
        kOverflow
    };
    // imagePosition values that leave one part out.
    static constexpr int kImageOnly = 2;
    static constexpr int kTextOnly = 3;

    std::string name;
    GUIStyleState states[kStateCount];
    RectOffset offsets[kOffsetCount];
    int32_t font = 0;
    int32_t alignment = 0;
    bool wordWrap = false;
    bool richText = true;
    // 0 lets the content overflow; any other value clips it to the content rectangle.
    int32_t clipping = 0;
    int32_t imagePosition = 0;
    Vector2f contentOffset = Vector2f(0.0f, 0.0f);
    Vector2f clipOffset = Vector2f(0.0f, 0.0f);
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;

    const RectOffset& Border() const { return offsets[kBorder]; }
    const RectOffset& Padding() const { return offsets[kPadding]; }
    const RectOffset& Overflow() const { return offsets[kOverflow]; }

    // The stored references in remap order: the eight backgrounds, then the font.
    int32_t& Reference(int index) { return index < kStateCount ? states[index].background : font; }
};
