#pragma once

#include "Runtime/foundation/math/Rectf.h"

class Texture2D;

// One node of the packing tree: the root covers the whole atlas, a split node
// has exactly two children, and a used leaf holds one texture at its corner
// (the texture takes its first width x height pixels, the rest is padding).
// Children are owned and deleted with their parent; the root usually lives
// on the caller's stack.
struct AtlasFreeLeafIndex;

struct AtlasPacker
{
    AtlasPacker* children[2] = {nullptr, nullptr};
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool used = false;
    // Of the node inserts are made on (the root): its free leaves in the
    // tree's depth-first order, in a balanced tree that keeps each subtree's
    // widest, tallest and largest shorter side, so an insert finds the first
    // leaf that fits in about log n steps instead of walking the tree (whose
    // guillotine splits make chains as long as an atlas has rows). Built by
    // the first insert, dropped with the children.
    AtlasFreeLeafIndex* freeLeaves = nullptr;

    AtlasPacker() = default;
    AtlasPacker(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }
    ~AtlasPacker();
    AtlasPacker(const AtlasPacker&) = delete;
    AtlasPacker& operator=(const AtlasPacker&) = delete;

    // Deletes the children and clears the used flag.
    void Reset();
    // The leaf that now holds a width x height rectangle with its padding,
    // or null when it fits nowhere: the first free leaf, in depth-first
    // order (first child before second), that takes it, split down to its
    // size. With align, splits fall on multiples of 4 (whole compressed
    // blocks). Made on the root; the tree is not to be changed otherwise
    // between inserts, except by Reset.
    AtlasPacker* Insert(float rectWidth, float rectHeight, float padding, bool align);
};

// Packs the textures (null entries and repeats allowed) into the atlas and
// writes where each landed, in texture coordinates (a null entry gets an
// empty rectangle; a repeat shares its first place). The atlas is DXT1 or
// DXT5 when every texture allows it, else ARGB32. With finalise the atlas
// gets its mip levels, is made unreadable when asked, and goes to the device.
// False, with the atlas untouched, when no layout fits.
bool PackTextureAtlas(Texture2D* atlas, int atlasMaximumSize, int textureCount, Texture2D* const* textures,
                      Rectf* outRects, int padding, bool finalise, bool makeNoLongerReadable);
// The layout and pixel copy of distinct textures, one rectangle each.
bool PackAtlasTextures(Texture2D* atlas, int atlasMaximumSize, int textureCount, Texture2D* const* textures,
                       Rectf* outRects, int padding, int extraInitFlags);
