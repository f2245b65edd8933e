#pragma once

class Font;

// What the fonts reach in later subsystems, each null until that subsystem
// connects it: the text generator's cache, the text meshes and the script side.
struct FontHooks
{
    // Destroys every cached generated text mesh.
    void (*flushTextMeshCache)() = nullptr;
    // Refreshes one live text mesh object after its font changed.
    void (*refreshTextMesh)(class Object* textMesh) = nullptr;
    // Runs the managed rebuild callback of the font; never lets a managed exception out.
    void (*invokeTextureRebuildCallback)(Font& font) = nullptr;
    // Sub-rectangle upload of Alpha8 pixels to the device texture. Null: the
    // glyphs go into the texture's CPU image, applied once per request.
    void (*uploadTextureSubData2D)(int textureID, const unsigned char* pixels, int byteCount, int mipLevel, int x,
                                   int y, int width, int height, int format, int colorSpace) = nullptr;
    // The frame counter the font reads for "used this frame"; null: the player loop's.
    int (*frameCounter)() = nullptr;
    // The built-in font; null: the built-in resource "Arial.ttf".
    Font* (*builtinFont)() = nullptr;
};

FontHooks& GetFontHooks();
int GetFontFrameCounter();
