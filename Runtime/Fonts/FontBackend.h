#pragma once

#include "Runtime/Fonts/FontFaceCache.h"
#include "Runtime/Fonts/FontTypes.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class Font;
struct FT_LibraryRec_;
struct FT_MemoryRec_;
class OSFontFamilyMap;

// The FreeType layer under the dynamic fonts: one library for the process,
// its memory from the engine's allocator under the label Font. Main thread
// only: the library, the conversion bitmap and every face are shared state.

// The Font class's initialise and cleanup callbacks.
void InitializeFontBackend();
void CleanupFontBackend();

// FreeType error code, 0 on success.
int32_t CreateFreeTypeLibrary(FT_LibraryRec_*& library, const FT_MemoryRec_& memory);
int32_t DestroyFreeTypeLibrary(FT_LibraryRec_* library);
// The process's library, null when it could not be made.
FT_LibraryRec_* GetFontLibrary();
// The OS font map slot of the back end's state.
OSFontFamilyMap*& GetOSFontFamilyMapSlot();

// Opens the font's own face from its font data and puts its family first in its names.
void LoadFontDataFace(Font& font);

// One glyph as 8-bit coverage, rows top to bottom; valid until the next call.
// Null when there is nothing to draw (outputs written for an empty glyph,
// untouched when no face has the character).
const uint8_t* RenderGlyphBitmap(Font& font, uint32_t& width, uint32_t& height, int32_t& pitch, Rectf& vert,
                                 float& advance, uint32_t character, int32_t size, int32_t style);

FT_FaceRec_* FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                  const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t character);
FT_FaceRec_* FindFaceWithGlyph(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks,
                               uint32_t character);
FT_FaceRec_* LookupFace(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks);

int32_t GetLoadFlagsForRenderingMode(int32_t mode);
// Every code above 31 is a character of a dynamic font.
bool DynamicFontHasCharacter(uint32_t character);
