#pragma once

#include "Runtime/Mesh/MeshRecords.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <vector>

class Heightmap;
class VBO;

// One patch of a terrain's quad tree: a 17 x 17 vertex grid over 16 x 16
// cells of its level. Level 0 is the finest; the root's level is the
// heightmap's level count.
struct PatchTreeNode
{
    enum State : int
    {
        kCovered = 0, // a coarser drawn patch covers it
        kSplit = 1,   // its children are used
        kDrawn = 2,
    };
    enum Flags : unsigned char
    {
        kNearerThanBasemap = 1 << 0,
        kRefillVertices = 1 << 1,
        kRefillIndices = 1 << 2,
    };

    // The patch's buffer, null when it has none, and what was last uploaded
    // to it (the bounds are the patch's in the terrain's space).
    VBO* vertexBuffer = nullptr;
    SubMesh drawRecord;
    int edgeMask = -1;
    float maxError = 1.0f;
    int state = kCovered;
    int previousState = kCovered;
    int x = 0;
    int z = 0;
    int level = 0;
    AABB worldBounds = AABB::zero;
    unsigned char flags = 0;
};

// The level-of-detail choice of one terrain for one camera: which patches to
// draw, split or leave to an ancestor, and the fix-up that keeps adjoining
// drawn patches, also across terrain borders, within one level of each other.
// Main thread only.
class PatchTree
{
public:
    enum Direction
    {
        kLeft = 0,   // x - 1
        kRight = 1,  // x + 1
        kTop = 2,    // z + 1
        kBottom = 3, // z - 1
    };

    static constexpr int kLevelOffsetCount = 16;

    PatchTree() = default;
    PatchTree(const PatchTree&) = delete;
    PatchTree& operator=(const PatchTree&) = delete;

    // Every patch of every level, finest first, from the heightmap's errors
    // and bounds moved by the terrain's position; all neighbours cleared.
    void Build(const Heightmap& heightmap, const Vector3f& position);

    // The trees of the same camera for the terrains adjoining at -x, +z, +x, -z; any may be null.
    void SetNeighbours(PatchTree* left, PatchTree* top, PatchTree* right, PatchTree* bottom);

    // lodFactor is the distance per unit of error at which a patch's error
    // covers the allowed pixel error; maxLod is the finest level drawn.
    void SelectLevelOfDetail(const Vector3f& cameraPosition, int maxLod, float lodFactor, float basemapDistance);
    // Splits coarse patches until no drawn patch meets an area drawn more
    // than one level coarser; run after every tree of the camera chose.
    void EnforceNeighbourLevels();

    // The patch at (x, z, level), stepping into the adjoining trees past the
    // borders; null when there is none. owner (may be null) receives its tree.
    PatchTreeNode* GetPatch(int x, int z, int level, PatchTree** owner = nullptr);
    // Set bit i draws edge i at full resolution: the bit is clear only where
    // the neighbour in direction i exists and is covered by a coarser patch.
    int ComputeEdgeMask(const PatchTreeNode& patch);

    int GetLevels() const { return m_Levels; }
    int GetFinestLevel() const { return m_FinestLevel; }
    std::vector<PatchTreeNode>& GetPatches() { return m_Patches; }
    PatchTreeNode& GetRoot() { return m_Patches.back(); }

    static float SquaredDistance(const AABB& bounds, const Vector3f& point);

    // Child 0 to 3 of a patch above level 0: (2x, 2z), (2x + 1, 2z), (2x, 2z + 1), (2x + 1, 2z + 1).
    PatchTreeNode& Child(const PatchTreeNode& patch, int child);

private:
    void VisitLevelOfDetail(PatchTreeNode& patch);
    void MarkDrawn(PatchTreeNode& patch);
    void CoverDescendants(PatchTreeNode& patch);
    void VisitNeighbourLevels(PatchTreeNode& patch);
    void ForceSplit(PatchTreeNode& patch);
    int IndexOf(int x, int z, int level) const;

    PatchTree* m_Neighbours[4] = {}; // by Direction
    std::vector<PatchTreeNode> m_Patches;
    int m_Levels = 0;
    int m_LevelOffsets[kLevelOffsetCount] = {}; // index of each level's first patch
    int m_FinestLevel = 0;
    float m_LodFactor = 0.0f;
    float m_BasemapDistanceSquared = 0.0f;
    Vector3f m_CameraPosition = Vector3f::zero;
};
