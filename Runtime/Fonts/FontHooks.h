#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

class Font;

// What the fonts reach in later subsystems, each null until that subsystem
// connects it: the script side, and the frame counter and built-in font that
// tests stand in for.
struct FontHooks
{
    // Runs the managed rebuild callback of the font; never lets a managed exception out.
    void (*invokeTextureRebuildCallback)(Font& font) = nullptr;
    // The frame counter the font reads for "used this frame"; null: the player loop's.
    int (*frameCounter)() = nullptr;
    // The built-in font; null: the built-in resource "Arial.ttf".
    Font* (*builtinFont)() = nullptr;
};

// The fonts' link to it (ServiceLink.h), made by the player's modules; tests
// make their own. Main thread only.
using FontLink = ServiceLink<FontHooks>;
int GetFontFrameCounter();
