#pragma once

// The engine's fonts for the game's tests: the font class (with the glyph
// back end it starts) and the internal call of TestFonts
// (tests/game/support/TestFonts.cs), through which tests make a dynamic font
// over a font file, as an asset bundle would bring one.

// Registers the font class; with the host's other classes, before they are set up.
void RegisterGameTestFontClasses();
void RegisterGameTestFontHooks();
