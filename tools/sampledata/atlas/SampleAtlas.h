#pragma once

#include <string>
#include <vector>

class Texture2D;

// The sample user interface's atlas, drawn here at build time: a texture of
// generated images (a panel and a button face, both sliced, a white square,
// a clear one, a red dot, a star, an empty slot frame, the three frames of a
// growing dot, the loading screen's pictures, a white disc and ring; the
// battle's digits in three colours and the words its popups show, in a pixel
// font) and the named rectangle of each; and, below them, the content's
// icons and grade frames (SampleAtlasIcons). One texture, so that a window's
// pictures draw in the same call as its other sprites, in the order of their
// depths.
namespace SampleAtlas
{
struct Sprite
{
    std::string name;
    // Texels, y down from the top of the texture.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The slice border on every side, in texels (0: not sliced).
    int border = 0;
};

constexpr int kWidth = 512;
// The band along the top that holds the interface's own sprites (the
// battle's digits, words and tiers among them).
constexpr int kInterfaceHeight = 96;

// The interface's own sprites.
const std::vector<Sprite>& Sprites();

// The texture with every sprite drawn in its rectangle and the icons
// described ("name kind grade label", ';' between) below them, bilinear and
// clamped; null when the texture class is not registered or the icons'
// label font cannot be read.
Texture2D* MakeTexture(const std::string& icons);

// Every sprite (the interface's, the frames and the icons described) as the
// managed builder reads them: "name x y w h border" per sprite, separated by
// ';'.
std::string Describe(const std::string& icons);
} // namespace SampleAtlas
