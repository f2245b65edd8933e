#pragma once

#include <string>
#include <vector>

class Texture2D;

// The sample user interface's atlas, drawn here at build time: a small
// texture of generated images (a panel and a button face, both sliced, a
// white square, a red dot, a star, an empty slot frame and the three frames
// of a growing dot) and the named rectangle of each.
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

constexpr int kWidth = 128;
constexpr int kHeight = 64;

const std::vector<Sprite>& Sprites();

// The texture with every sprite drawn in its rectangle, bilinear and clamped;
// null when the texture class is not registered.
Texture2D* MakeTexture();

// The sprites as the managed builder reads them: "name x y w h border" per
// sprite, separated by ';'.
std::string Describe();
} // namespace SampleAtlas
