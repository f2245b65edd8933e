#include "Runtime/Terrain/PatchTree.h"

#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>

static_assert(Heightmap::kMaxLevels < PatchTree::kLevelOffsetCount, "every level has an offset");

int PatchTree::IndexOf(int x, int z, int level) const
{
    return m_LevelOffsets[level] + x + z * (1 << (m_Levels - level));
}

void PatchTree::Build(const Heightmap& heightmap, const Vector3f& position)
{
    // The heightmap's own check keeps the depth within the offsets table.
    m_Levels = std::clamp(heightmap.m_Levels, 0, Heightmap::kMaxLevels);
    m_LevelOffsets[0] = 0;
    for (int l = 0; l < m_Levels; ++l)
        m_LevelOffsets[l + 1] = m_LevelOffsets[l] + (1 << (2 * (m_Levels - l)));
    m_Patches.assign(static_cast<size_t>(IndexOf(0, 0, m_Levels) + 1), PatchTreeNode());
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int size = 1 << (m_Levels - level);
        for (int z = 0; z < size; ++z)
        {
            for (int x = 0; x < size; ++x)
            {
                PatchTreeNode& patch = m_Patches[static_cast<size_t>(IndexOf(x, z, level))];
                patch.x = x;
                patch.z = z;
                patch.level = level;
                patch.maxError = heightmap.GetPatchError(x, z, level);
                patch.worldBounds = heightmap.GetPatchBounds(x, z, level);
                patch.worldBounds.m_Center += position;
            }
        }
    }
    std::fill(std::begin(m_Neighbours), std::end(m_Neighbours), nullptr);
}

void PatchTree::SetNeighbours(PatchTree* left, PatchTree* top, PatchTree* right, PatchTree* bottom)
{
    m_Neighbours[kLeft] = left;
    m_Neighbours[kTop] = top;
    m_Neighbours[kRight] = right;
    m_Neighbours[kBottom] = bottom;
}

float PatchTree::SquaredDistance(const AABB& bounds, const Vector3f& point)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float beyond = std::abs(point[axis] - bounds.m_Center[axis]) - bounds.m_Extent[axis];
        if (beyond > 0.0f)
            sum += beyond * beyond;
    }
    return sum;
}

PatchTreeNode& PatchTree::Child(const PatchTreeNode& patch, int child)
{
    const int x = 2 * patch.x + (child & 1);
    const int z = 2 * patch.z + (child >> 1);
    return m_Patches[static_cast<size_t>(IndexOf(x, z, patch.level - 1))];
}

void PatchTree::SelectLevelOfDetail(const Vector3f& cameraPosition, int maxLod, float lodFactor,
                                    float basemapDistance)
{
    m_FinestLevel = std::clamp(maxLod, 0, m_Levels);
    m_LodFactor = lodFactor;
    m_BasemapDistanceSquared = basemapDistance * basemapDistance;
    m_CameraPosition = cameraPosition;
    if (!m_Patches.empty())
        VisitLevelOfDetail(GetRoot());
}

void PatchTree::VisitLevelOfDetail(PatchTreeNode& patch)
{
    const float distanceSquared = SquaredDistance(patch.worldBounds, m_CameraPosition);
    const float reach = patch.maxError * m_LodFactor;
    // A patch without error gains nothing from splitting, even with the
    // camera inside its box, where the distance is 0 as well.
    if (patch.maxError > 0.0f && distanceSquared <= reach * reach && patch.level != m_FinestLevel)
    {
        patch.state = PatchTreeNode::kSplit;
        for (int child = 0; child < 4; ++child)
            VisitLevelOfDetail(Child(patch, child));
    }
    else
    {
        MarkDrawn(patch);
    }
}

void PatchTree::MarkDrawn(PatchTreeNode& patch)
{
    patch.state = PatchTreeNode::kDrawn;
    if (SquaredDistance(patch.worldBounds, m_CameraPosition) < m_BasemapDistanceSquared)
        patch.flags |= PatchTreeNode::kNearerThanBasemap;
    else
        patch.flags &= static_cast<unsigned char>(~PatchTreeNode::kNearerThanBasemap);
    CoverDescendants(patch);
}

void PatchTree::CoverDescendants(PatchTreeNode& patch)
{
    if (patch.level == 0)
        return;
    for (int child = 0; child < 4; ++child)
    {
        PatchTreeNode& c = Child(patch, child);
        // Subtrees already covered stay covered below.
        if (c.state == PatchTreeNode::kCovered)
            continue;
        c.state = PatchTreeNode::kCovered;
        CoverDescendants(c);
    }
}

PatchTreeNode* PatchTree::GetPatch(int x, int z, int level, PatchTree** owner)
{
    if (level < 0)
        return nullptr;
    PatchTree* tree = this;
    while (tree->m_Levels >= level)
    {
        const int size = 1 << (tree->m_Levels - level);
        if (x >= 0 && x < size && z >= 0 && z < size)
        {
            if (owner != nullptr)
                *owner = tree;
            return &tree->m_Patches[static_cast<size_t>(tree->IndexOf(x, z, level))];
        }
        if (x == -1 && tree->m_Neighbours[kLeft] != nullptr)
        {
            tree = tree->m_Neighbours[kLeft];
            x = size - 1;
        }
        else if (x == size && tree->m_Neighbours[kRight] != nullptr)
        {
            tree = tree->m_Neighbours[kRight];
            x = 0;
        }
        else if (z == size && tree->m_Neighbours[kTop] != nullptr)
        {
            tree = tree->m_Neighbours[kTop];
            z = 0;
        }
        else if (z == -1 && tree->m_Neighbours[kBottom] != nullptr)
        {
            tree = tree->m_Neighbours[kBottom];
            z = size - 1;
        }
        else
        {
            return nullptr;
        }
    }
    return nullptr;
}

namespace
{
constexpr int kStepX[4] = {-1, +1, 0, 0};
constexpr int kStepZ[4] = {0, 0, +1, -1};
} // namespace

int PatchTree::ComputeEdgeMask(const PatchTreeNode& patch)
{
    int mask = 0;
    for (int i = 0; i < 4; ++i)
    {
        const PatchTreeNode* neighbour = GetPatch(patch.x + kStepX[i], patch.z + kStepZ[i], patch.level);
        if (neighbour == nullptr || neighbour->state != PatchTreeNode::kCovered)
            mask |= 1 << i;
    }
    return mask;
}

void PatchTree::EnforceNeighbourLevels()
{
    if (!m_Patches.empty())
        VisitNeighbourLevels(GetRoot());
}

void PatchTree::VisitNeighbourLevels(PatchTreeNode& patch)
{
    if (patch.state == PatchTreeNode::kCovered)
        return;
    if (patch.state == PatchTreeNode::kSplit)
    {
        for (int child = 0; child < 4; ++child)
            VisitNeighbourLevels(Child(patch, child));
        return;
    }
    for (int i = 0; i < 4; ++i)
    {
        PatchTree* owner = nullptr;
        PatchTreeNode* neighbour = GetPatch(patch.x + kStepX[i], patch.z + kStepZ[i], patch.level, &owner);
        if (neighbour == nullptr || neighbour->state != PatchTreeNode::kCovered || neighbour->level == owner->m_Levels)
            continue;
        PatchTreeNode& parent =
            owner->m_Patches[static_cast<size_t>(owner->IndexOf(neighbour->x / 2, neighbour->z / 2, neighbour->level + 1))];
        if (parent.state == PatchTreeNode::kCovered)
            owner->ForceSplit(parent);
    }
}

void PatchTree::ForceSplit(PatchTreeNode& patch)
{
    if (patch.level == m_Levels)
        return;
    PatchTreeNode& parent = m_Patches[static_cast<size_t>(IndexOf(patch.x / 2, patch.z / 2, patch.level + 1))];
    if (parent.state == PatchTreeNode::kCovered)
        ForceSplit(parent);
    if (parent.state != PatchTreeNode::kDrawn)
        return;
    for (int child = 0; child < 4; ++child)
        MarkDrawn(Child(parent, child));
    for (int child = 0; child < 4; ++child)
        VisitNeighbourLevels(Child(parent, child));
    parent.state = PatchTreeNode::kSplit;
}
