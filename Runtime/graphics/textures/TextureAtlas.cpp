/*
 * Packs several 2D textures into one atlas and reports where each one went. PackTextureAtlas
 * removes null and repeated entries; PackAtlasTextures places the rest, largest first, enlarging
 * the atlas or shrinking the textures until all fit. AtlasPacker is a tree of rectangles split in
 * two, and AtlasFreeLeafIndex finds its first free leaf that is large enough. Pixels are copied
 * only once the layout is final, as whole blocks for a DXT atlas and through image blits
 * otherwise.
 */
#include "Runtime/graphics/textures/TextureAtlas.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/image/BlockImage.h"
#include "Runtime/graphics/image/Image.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kAtlasUncompressed = 0;
constexpr int kAtlasDXT1 = 1;
constexpr int kAtlasDXT5 = 2;
constexpr int kMaxShrinkPasses = 100;

int SmallestPowerOfTwoNotBelow(int value)
{
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

int RoundUpToBlock(int value)
{
    return (value + 3) & ~3;
}

// Holds the size a texture gets in the atlas, which can be smaller than its own after halving or
// shrinking. The leaf belongs to the packing tree and becomes invalid when that is reset or
// destroyed.
struct PackedTexture
{
    Texture2D* texture;
    int width;
    int height;
    AtlasPacker* leaf;
};

// Copies or converts whole blocks without scaling. This works because PackAtlasTextures picks a
// DXT atlas just for DXT1 and DXT5 textures at their full size.
void CopyIntoCompressedAtlas(Texture2D& atlas, const std::vector<PackedTexture>& packed, const std::vector<int>& order,
                             int atlasWidth, int atlasHeight)
{
    const TextureFormat atlasFormat = atlas.GetTextureFormat();
    const int blockBytes = atlasFormat == DXT1 ? 8 : 16;
    const int atlasLevels = atlas.CountSourceMipLevels();
    for (int index : order)
    {
        const PackedTexture& entry = packed[size_t(index)];
        Texture2D& texture = *entry.texture;
        const int levels = std::min(texture.CountSourceMipLevels(), atlasLevels);
        if (texture.GetRawImageData() == nullptr)
        {
            ErrorString(FormatString("Could not read texture data for texture '%s'. Make sure that Read/Write access "
                                     "is enabled in the texture importer advanced settings\n",
                                     texture.GetName())
                            .c_str());
            continue;
        }
        int x = int(entry.leaf->x), y = int(entry.leaf->y);
        int w = entry.width, h = entry.height;
        int aw = atlasWidth, ah = atlasHeight;
        int nw = int(entry.leaf->width), nh = int(entry.leaf->height);
        const std::uint8_t* source = texture.GetRawImageData();
        std::uint8_t* destinationLevel = atlas.GetRawImageData();
        for (int level = 0; level < levels; ++level)
        {
            // Positions are counted in 4x4 blocks. For x = 64, y = 32 in a 256 wide DXT1 atlas,
            // the offset is (8 * 64 + 16) * 8 = 4224 bytes.
            std::uint8_t* destination =
                destinationLevel + (std::int64_t(y / 4) * (aw / 4) + x / 4) * blockBytes;
            if (texture.GetTextureFormat() == atlasFormat)
                CopyBlockImage(atlasFormat, source, w, h, destination, aw, ah, false);
            else if (texture.GetTextureFormat() == DXT1 && atlasFormat == DXT5)
                ConvertDXT1ToDXT5Blocks(source, w, h, destination, aw);
            source += CalculateImageSize(w, h, texture.GetTextureFormat());
            destinationLevel += CalculateImageSize(aw, ah, atlasFormat);
            w = std::max(w / 2, 4);
            h = std::max(h / 2, 4);
            aw = std::max(aw / 2, 4);
            ah = std::max(ah / 2, 4);
            // The next level can be copied only if the halved position is again on a block
            // boundary: x = 24 goes on to 12, while x = 20 would become 10 and ends the loop. A
            // leaf side under 8 would halve to less than one block.
            if ((x / 2) % 4 != 0 || (y / 2) % 4 != 0 || nw < 8 || nh < 8)
                break;
            x /= 2;
            y /= 2;
            nw /= 2;
            nh /= 2;
        }
    }
}

void CopyIntoUncompressedAtlas(Texture2D& atlas, const std::vector<PackedTexture>& packed,
                               const std::vector<int>& order, int padding)
{
    std::unique_ptr<Image> temporary;
    const int atlasLevels = atlas.CountSourceMipLevels();
    for (int index : order)
    {
        const PackedTexture& entry = packed[size_t(index)];
        Texture2D& texture = *entry.texture;
        const int levels = std::min(atlasLevels, texture.CountSourceMipLevels());
        // The padding inside the leaf must stay free, and the leaf may be wider than the entry: 68
        // wide with padding 2 leaves 66, of which a 64 wide entry uses 64.
        int copyWidth = std::min(std::max(int(entry.leaf->width - float(padding)), 1), entry.width);
        int copyHeight = std::min(std::max(int(entry.leaf->height - float(padding)), 1), entry.height);
        int x = int(entry.leaf->x), y = int(entry.leaf->y);
        int temporaryWidth = entry.width, temporaryHeight = entry.height;
        for (int level = 0; level < levels; ++level)
        {
            ImageRef atlasLevel;
            if (atlas.GetImageReference(atlasLevel, 0, level))
            {
                ImageRef destination = atlasLevel.SubImage(x, y, copyWidth, copyHeight);
                ImageRef source;
                // When the level gives no direct reference, the texture is drawn into an RGBA32
                // image of that level's size, one object that serves later levels and textures
                // too.
                if (!texture.GetImageReference(source, 0, level))
                {
                    if (!temporary)
                        temporary = std::make_unique<Image>(temporaryWidth, temporaryHeight, RGBA32);
                    else
                        temporary->SetImage(temporaryWidth, temporaryHeight, RGBA32, false);
                    texture.CopyImageInto(*temporary, 0);
                    source = *temporary;
                }
                const bool sameSize = source.GetWidth() == copyWidth && source.GetHeight() == copyHeight;
                destination.BlitImage(source, sameSize ? BlitMode::Copy : BlitMode::BilinearScale);
            }
            temporaryWidth = std::max(temporaryWidth / 2, 1);
            temporaryHeight = std::max(temporaryHeight / 2, 1);
            copyWidth /= 2;
            copyHeight /= 2;
            x /= 2;
            y /= 2;
        }
    }
}
} // namespace

// A treap of the free leaves in depth-first order: ordered by position, heaps
// of random priorities (so about log n deep), each node keeping its
// subtree's size and its leaves' largest width, height and shorter side.
struct AtlasFreeLeafIndex
{
    struct Node
    {
        AtlasPacker* leaf;
        uint32_t priority;
        int32_t left = -1, right = -1;
        int32_t size = 1;
        // The leaf's own size, kept here so the tree's upkeep reads no leaf.
        float leafWidth = 0.0f, leafHeight = 0.0f;
        float width = 0.0f, height = 0.0f, shorterSide = 0.0f;
    };

    std::vector<Node> nodes;
    std::vector<int32_t> unusedNodes;
    int32_t root = -1;
    uint32_t seed = 0x2545f491u;

    float Width(int32_t n) const { return n < 0 ? -1.0f : nodes[size_t(n)].width; }
    float Height(int32_t n) const { return n < 0 ? -1.0f : nodes[size_t(n)].height; }
    float ShorterSide(int32_t n) const { return n < 0 ? -1.0f : nodes[size_t(n)].shorterSide; }
    int32_t Size(int32_t n) const { return n < 0 ? 0 : nodes[size_t(n)].size; }

    // Recomputes a node from its own leaf and its children, whose figures must already be right.
    // Merge and Split therefore call it after their recursive step, from the bottom up.
    void Refresh(int32_t n)
    {
        Node& node = nodes[size_t(n)];
        node.size = 1 + Size(node.left) + Size(node.right);
        node.width = std::max({node.leafWidth, Width(node.left), Width(node.right)});
        node.height = std::max({node.leafHeight, Height(node.left), Height(node.right)});
        // This figure refuses cases the other two let through. Leaves of 100x10 and 10x100 have a
        // largest width and height of 100 but a largest shorter side of 10, so a 50x50 rectangle
        // is turned away at once.
        node.shorterSide = std::max(
            {std::min(node.leafWidth, node.leafHeight), ShorterSide(node.left), ShorterSide(node.right)});
    }

    int32_t NewNode(AtlasPacker* leaf)
    {
        seed = seed * 1664525u + 1013904223u;
        Node node{leaf, seed};
        // The size is copied, so a leaf must not be resized while it is in the index.
        node.leafWidth = leaf->width;
        node.leafHeight = leaf->height;
        int32_t n;
        if (!unusedNodes.empty())
        {
            n = unusedNodes.back();
            unusedNodes.pop_back();
            nodes[size_t(n)] = node;
        }
        else
        {
            n = int32_t(nodes.size());
            nodes.push_back(node);
        }
        Refresh(n);
        return n;
    }

    // Joins two trees when all leaves of a come before those of b. The root with the higher
    // priority stays on top and the other tree is merged into its facing side, which keeps both
    // the order and the heap rule.
    int32_t Merge(int32_t a, int32_t b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (nodes[size_t(a)].priority > nodes[size_t(b)].priority)
        {
            nodes[size_t(a)].right = Merge(nodes[size_t(a)].right, b);
            Refresh(a);
            return a;
        }
        nodes[size_t(b)].left = Merge(a, nodes[size_t(b)].left);
        Refresh(b);
        return b;
    }

    // The first `count` leaves into `a`, the rest into `b`.
    void Split(int32_t n, int32_t count, int32_t& a, int32_t& b)
    {
        if (n < 0)
        {
            a = b = -1;
            return;
        }
        Node& node = nodes[size_t(n)];
        // With 3 leaves on the left, a count of 2 cuts inside the left subtree and the node goes
        // to b. A count of 5 keeps the node in a and takes 5 - 3 - 1 = 1 more from the right.
        if (Size(node.left) >= count)
        {
            int32_t leftPart;
            Split(node.left, count, a, leftPart);
            nodes[size_t(n)].left = leftPart;
            Refresh(n);
            b = n;
        }
        else
        {
            int32_t rightPart;
            Split(node.right, count - Size(node.left) - 1, rightPart, b);
            nodes[size_t(n)].right = rightPart;
            Refresh(n);
            a = n;
        }
    }

    // The first leaf in order that takes the rectangle, and its position; the
    // node test on a subtree's extremes refuses only subtrees with no such
    // leaf (each extreme is at least any one leaf's figure).
    static bool MayFit(float width, float height, float shorterSide, float w, float h, float padding)
    {
        // The half unit gives the float comparison some slack. With padding 2, a 64 wide leaf
        // offers 62.5, so it takes 62 but not 63.
        return !(width - padding + 0.5f < w || height - padding + 0.5f < h ||
                 shorterSide - padding + 0.5f < std::min(w, h));
    }
    // Looks left, at the node itself, then right, so the first match in depth-first order wins. A
    // subtree can pass MayFit without holding a match, as its extremes may come from different
    // leaves. The count of leaves ahead of the subtree is carried in before; position is set only
    // on success.
    int32_t FindFirst(int32_t n, float w, float h, float padding, int32_t before, int32_t& position) const
    {
        if (n < 0)
            return -1;
        const Node& node = nodes[size_t(n)];
        if (!MayFit(node.width, node.height, node.shorterSide, w, h, padding))
            return -1;
        if (int32_t found = FindFirst(node.left, w, h, padding, before, position); found >= 0)
            return found;
        if (!(node.leafWidth - padding + 0.5f < w || node.leafHeight - padding + 0.5f < h))
        {
            position = before + Size(node.left);
            return n;
        }
        return FindFirst(node.right, w, h, padding, before + Size(node.left) + 1, position);
    }
};

AtlasPacker::~AtlasPacker()
{
    delete children[0];
    delete children[1];
    delete freeLeaves;
}

// Keeps the node's position and size for the caller to set. The index must go too, since it may
// point to deleted children; the next Insert builds a new one.
void AtlasPacker::Reset()
{
    delete children[0];
    delete children[1];
    children[0] = children[1] = nullptr;
    delete freeLeaves;
    freeLeaves = nullptr;
    used = false;
}

// Splits the first free leaf that is large enough down to the rectangle and returns the part used.
// It returns null when nothing fits and then leaves the rectangles as they were. Call it on the
// root, whose index covers the whole tree.
AtlasPacker* AtlasPacker::Insert(float rectWidth, float rectHeight, float padding, bool align)
{
    if (freeLeaves == nullptr)
    {
        // The first insert: the node is its only leaf (free unless used).
        freeLeaves = new AtlasFreeLeafIndex;
        if (children[0] == nullptr && !used)
            freeLeaves->root = freeLeaves->NewNode(this);
    }
    AtlasFreeLeafIndex& index = *freeLeaves;
    int32_t position = 0;
    const int32_t found = index.FindFirst(index.root, rectWidth, rectHeight, padding, 0, position);
    if (found < 0)
        return nullptr;
    AtlasPacker* node = index.nodes[size_t(found)].leaf;

    // The leaf leaves the index; the free leaves its splits make take its
    // place, in depth-first order (each second child after the first
    // child's own splits).
    int32_t before, rest, taken;
    // Cuts the index into the leaves before the found one, the leaf itself, and the rest, so that
    // the new leaves can be merged into the gap below.
    index.Split(index.root, position, before, rest);
    index.Split(rest, 1, taken, rest);
    index.unusedNodes.push_back(taken);
    AtlasPacker* secondChildren[2];
    int secondCount = 0;
    for (;;)
    {
        const float dw = node->width - rectWidth;
        const float dh = node->height - rectHeight;
        // A leaf is taken whole when little is left over on both sides: with padding 2, a 64x64
        // rectangle uses up a 68x68 leaf.
        if ((dw <= 2.0f * padding && dh <= 2.0f * padding) || (align && dw < 4.0f && dh < 4.0f))
        {
            node->used = true;
            break;
        }
        // The side with more room left is cut first. For 64x64 in a 256x128 leaf without padding,
        // the first cut frees 192x128 and the second 64x64.
        if (dw > dh)
        {
            int split = int(rectWidth + padding);
            // Rounding puts the second child on a block boundary, as block copies need: 61 + 2 =
            // 63 becomes 64, while the first child stays 63 wide.
            if (align)
                split = RoundUpToBlock(split);
            const float secondX = node->x + float(split);
            node->children[0] = new AtlasPacker(node->x, node->y, rectWidth + padding, node->height);
            node->children[1] = new AtlasPacker(secondX, node->y, node->x + node->width - secondX, node->height);
        }
        else
        {
            int split = int(rectHeight + padding);
            if (align)
                split = RoundUpToBlock(split);
            const float secondY = node->y + float(split);
            node->children[0] = new AtlasPacker(node->x, node->y, node->width, rectHeight + padding);
            node->children[1] = new AtlasPacker(node->x, secondY, node->width, node->y + node->height - secondY);
        }
        // A first child is cut to the rectangle's width or height, so at
        // most two splits reach a leaf of the rectangle's size.
        secondChildren[secondCount++] = node->children[1];
        node = node->children[0];
        if (secondCount == 2)
        {
            node->used = true;
            break;
        }
    }
    // The inner split's second child comes first in depth-first order.
    int32_t made = -1;
    for (int k = secondCount - 1; k >= 0; --k)
        made = index.Merge(made, index.NewNode(secondChildren[k]));
    index.root = index.Merge(index.Merge(before, made), rest);
    return node;
}

// Needs non-null textures and room for textureCount rectangles. Returns false if the textures
// still don't fit after the last shrinking pass, before the atlas has been touched.
bool PackAtlasTextures(Texture2D* atlas, int atlasMaximumSize, int textureCount, Texture2D* const* textures,
                       Rectf* outRects, int padding, int extraInitFlags)
{
    const int maxSize = std::max(atlasMaximumSize, 8);
    std::vector<PackedTexture> packed;
    packed.reserve(size_t(textureCount));
    int kind = kAtlasDXT1;
    bool anyMips = false;
    bool anyWithoutMips = false;
    for (int i = 0; i < textureCount; ++i)
    {
        Texture2D* texture = textures[i];
        int width = texture->GetSourceWidth();
        int height = texture->GetSourceHeight();
        bool resized = false;
        while (width > maxSize)
        {
            width /= 2;
            resized = true;
        }
        while (height > maxSize)
        {
            height /= 2;
            resized = true;
        }
        packed.push_back({texture, width, height, nullptr});
        const TextureFormat format = texture->GetTextureFormat();
        // Uncompressed is final: the DXT5 step applies only from DXT1, so no later texture can
        // undo it.
        if (resized || (format != DXT1 && format != DXT5))
            kind = kAtlasUncompressed;
        else if (format == DXT5 && kind == kAtlasDXT1)
            kind = kAtlasDXT5;
        (texture->HasMipLevels() ? anyMips : anyWithoutMips) = true;
    }
    if (anyMips && anyWithoutMips)
        kind = kAtlasUncompressed;

    std::vector<int> order(packed.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&packed](int a, int b) {
        return std::int64_t(packed[size_t(a)].width) * packed[size_t(a)].height >
               std::int64_t(packed[size_t(b)].width) * packed[size_t(b)].height;
    });

    std::int32_t area = 0;
    for (const PackedTexture& entry : packed)
        area += entry.width * entry.height;
    // Starts near a square of the total area. Three 64x64 textures have 12288 pixels and a root of
    // 110, so the width is 128; 12288 / 128 = 96 makes the height 128 too.
    const int root = int(std::sqrt(float(area)));
    int atlasWidth = std::min(maxSize, SmallestPowerOfTwoNotBelow(root));
    int atlasHeight = std::min(maxSize, SmallestPowerOfTwoNotBelow(area / atlasWidth));

    AtlasPacker tree;
    int shrinkPasses = 0;
    for (;;)
    {
        // Each attempt packs from scratch and frees the leaves of the one before. The loop ends in
        // success only when every entry has a new leaf.
        tree.Reset();
        tree.x = tree.y = 0.0f;
        tree.width = float(atlasWidth);
        tree.height = float(atlasHeight);
        bool allFitted = true;
        for (int index : order)
        {
            PackedTexture& entry = packed[size_t(index)];
            entry.leaf = tree.Insert(float(entry.width), float(entry.height), float(padding), kind != kAtlasUncompressed);
            if (entry.leaf == nullptr)
            {
                allFitted = false;
                break;
            }
        }
        if (allFitted)
            break;
        // Each doubling stops at the maximum, so a maximum that is no power
        // of two still ends in the shrinking passes instead of growing on.
        if (atlasWidth == maxSize && atlasHeight == maxSize)
        {
            for (PackedTexture& entry : packed)
            {
                // Sides shrink to three quarters, 100 to 75, while the atlas stays at its maximum.
                // Entries with a side under 5 are left alone, so shrinking never brings a side to
                // 0.
                if (entry.width >= 5 && entry.height >= 5)
                {
                    entry.width = entry.width * 3 / 4;
                    entry.height = entry.height * 3 / 4;
                }
            }
            kind = kAtlasUncompressed;
            if (++shrinkPasses >= kMaxShrinkPasses)
                return false;
        }
        else if (atlasWidth == maxSize)
            atlasHeight = std::min(atlasHeight * 2, maxSize);
        else if (atlasHeight == maxSize)
            atlasWidth = std::min(atlasWidth * 2, maxSize);
        else if (atlasWidth >= atlasHeight)
            atlasHeight = std::min(atlasHeight * 2, maxSize);
        else
            atlasWidth = std::min(atlasWidth * 2, maxSize);
    }

    const float fw = float(atlasWidth);
    const float fh = float(atlasHeight);
    for (size_t i = 0; i < packed.size(); ++i)
    {
        const PackedTexture& entry = packed[i];
        const float x = entry.leaf->x;
        const float y = entry.leaf->y;
        // Rectangles are fractions of the atlas without the padding, in the caller's order rather
        // than the sorted one: 64 wide at x = 128 in a 512 wide atlas gives 0.25 and 0.125.
        outRects[i] = Rectf(x / fw, y / fh, (float(entry.width) + x) / fw - x / fw,
                            (float(entry.height) + y) / fh - y / fh);
    }

    const TextureFormat atlasFormat = kind == kAtlasDXT1 ? DXT1 : kind == kAtlasDXT5 ? DXT5 : ARGB32;
    atlas->InitTextureData(atlasWidth, atlasHeight, atlasFormat, (anyMips ? kTextureInitMipMap : 0) | extraInitFlags, 1,
                           0);
    std::uint8_t* pixels = atlas->GetRawImageData();
    if (pixels == nullptr)
        return true;
    // The copies below don't write the gaps between textures, so these keep the zeros set here.
    std::memset(pixels, 0, size_t(atlas->GetCompleteImageSize()));
    if (kind != kAtlasUncompressed)
        CopyIntoCompressedAtlas(*atlas, packed, order, atlasWidth, atlasHeight);
    else
        CopyIntoUncompressedAtlas(*atlas, packed, order, padding);
    return true;
}

bool PackTextureAtlas(Texture2D* atlas, int atlasMaximumSize, int textureCount, Texture2D* const* textures,
                      Rectf* outRects, int padding, bool finalise, bool makeNoLongerReadable)
{
    const int maxSize = std::min(atlasMaximumSize, GetGraphicsCaps().maxTextureSize);
    std::vector<Texture2D*> distinct;
    // Maps each input to its distinct texture, with -1 for null. Inputs A, B, A, null give 0, 1,
    // 0, -1, so both uses of A share one rectangle.
    std::vector<int> slot(size_t(std::max(textureCount, 0)), -1);
    for (int i = 0; i < textureCount; ++i)
    {
        if (textures[i] == nullptr)
        {
            outRects[i] = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
            continue;
        }
        const auto found = std::find(distinct.begin(), distinct.end(), textures[i]);
        // For a new texture this is the index it is about to get. It must be computed before
        // push_back, which invalidates the iterator.
        slot[size_t(i)] = int(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(textures[i]);
    }
    if (!distinct.empty())
    {
        std::vector<Rectf> rects(distinct.size());
        if (!PackAtlasTextures(atlas, maxSize, int(distinct.size()), distinct.data(), rects.data(), padding,
                               finalise ? 0 : kTextureInitKeepPrevious))
            return false;
        for (int i = 0; i < textureCount; ++i)
            if (slot[size_t(i)] >= 0)
                outRects[i] = rects[size_t(slot[size_t(i)])];
    }
    if (finalise)
    {
        // A compressed atlas received its smaller levels during the copy, block by block; an
        // uncompressed one has them rebuilt here.
        if (!IsCompressedTextureFormat(atlas->GetTextureFormat()))
            atlas->RegenerateMipLevels();
        if (makeNoLongerReadable)
        {
            // Both flags are set before AwakeAfterLoad, so they already hold when it runs.
            atlas->SetIsReadable(false);
            atlas->SetMadeUnreadable(true);
        }
        atlas->AwakeAfterLoad(0);
    }
    return true;
}
