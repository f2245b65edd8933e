/*
 * Splits a terrain's trees by vertical planes, then walks the partition to choose how each tree in
 * range is drawn. Nodes hold indices into the store's instance array, not copies, so they hold
 * good only while that array keeps its order and size. CullTrees passes its results on through the
 * lists in TreeCullState and the list of single billboards. A distant leaf gets its vertices from
 * EnsureBatch first and its triangles from SortInstances after that; later changes of view rewrite
 * the indices alone.
 */
#include "Runtime/Terrain/TreeBatchNode.h"

#include "Runtime/Terrain/TreeRendering.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/graphics/device/VBO.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

// Indexed by ComputeViewClass, so the order must match its xi + 3 * zi. Each entry points from the
// leaf towards the camera: beyond the box in +x and +z, xi is 2 and zi is 0, giving entry 2, (1,
// 0, 1). The lengths differ, which is harmless because only the order of the dot products along
// one entry counts.
const Vector3f kTreeViewDirections[9] = {
    Vector3f(-1.0f, 0.0f, 1.0f),  Vector3f(0.0f, 0.0f, 1.0f),  Vector3f(1.0f, 0.0f, 1.0f),
    Vector3f(-1.0f, 0.0f, 0.0f),  Vector3f(0.0f, 0.0f, 0.0f),  Vector3f(1.0f, 0.0f, 0.0f),
    Vector3f(-1.0f, 0.0f, -1.0f), Vector3f(0.0f, 0.0f, -1.0f), Vector3f(1.0f, 0.0f, -1.0f),
};

namespace
{
// The camera is within the box's range in both x and z (1 + 3 * 1), so there is no horizontal
// direction to sort along.
constexpr int kAboveLeafViewClass = 4;
// Position, colour and both texture coordinates.
constexpr uint32_t kBillboardChannels = 0x1D;

Vector3f WorldPosition(const TreeInstance& tree, const Vector3f& position, const Vector3f& size)
{
    return Vector3f(tree.position.x * size.x + position.x, tree.position.y * size.y + position.y,
                    tree.position.z * size.z + position.z);
}

// The tree's world box from its prototype's bounds and its scales.
AABB TreeWorldBox(const TreeInstance& tree, const TreeStore::Prototype& prototype, const Vector3f& world)
{
    // Width scales x and z, height scales y, and the centre's offset is scaled too. With a centre
    // y of 5, an extent of 5, a height scale of 2 and the tree at y 10, the box runs from 10 to
    // 30.
    const Vector3f& c = prototype.bounds.m_Center;
    const Vector3f& e = prototype.bounds.m_Extent;
    const float ws = tree.widthScale;
    const float hs = tree.heightScale;
    return AABB(Vector3f(world.x + ws * c.x, world.y + hs * c.y, world.z + ws * c.z),
                Vector3f(ws * e.x, hs * e.y, ws * e.z));
}

void GrowToInclude(AABB& box, const AABB& part)
{
    box.Encapsulate(part.m_Center - part.m_Extent);
    box.Encapsulate(part.m_Center + part.m_Extent);
}

// Squared distance in the horizontal plane from the point to the box.
float HorizontalDistanceSquared(const AABB& box, const Vector3f& point)
{
    const auto beyond = [](float p, float centre, float extent)
    {
        // Negative when the point lies within the box's range on this axis, which then adds
        // nothing. For centre 10, extent 4 and p 17, d is 3 and the axis adds 9.
        const float d = std::fabs(p - centre) - extent;
        return d > 0.0f ? d * d : 0.0f;
    };
    return beyond(point.x, box.m_Center.x, box.m_Extent.x) + beyond(point.z, box.m_Center.z, box.m_Extent.z);
}

void WriteQuadIndices(std::vector<UInt16>& indices, size_t first, int k)
{
    // Quad k owns vertices 4k to 4k + 3, laid out as GenerateBillboardMesh writes them: bottom
    // left, bottom right, top left, top right. The two triangles share the edge from b + 1 to b +
    // 2. k may be at most 16383, where the last index is 65535.
    const UInt16 b = UInt16(4 * k);
    const UInt16 quad[6] = {b, UInt16(b + 1), UInt16(b + 2), UInt16(b + 2), UInt16(b + 1), UInt16(b + 3)};
    std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(first));
}
} // namespace

TreeBatchNode::~TreeBatchNode()
{
    DeleteBillboardMesh();
}

void TreeBatchNode::DeleteBillboardMesh()
{
    if (m_BillboardMesh != nullptr)
        DeleteObjectImmediate(m_BillboardMesh);
    // Cleared so that a second call, such as the destructor's, does not delete the mesh again.
    m_BillboardMesh = nullptr;
}

std::unique_ptr<TreeBatchNode> TreeBatchNode::BuildTree(TreeStore& trees, const Vector3f& terrainPosition,
                                                        const Vector3f& terrainSize, int maximumLeafSize)
{
    auto root = std::make_unique<TreeBatchNode>(&trees);
    root->m_Instances.resize(trees.m_TreeInstances.size());
    for (size_t i = 0; i < root->m_Instances.size(); ++i)
        root->m_Instances[i] = int(i);
    root->Build(terrainPosition, terrainSize, maximumLeafSize);
    return root;
}

void TreeBatchNode::Build(const Vector3f& terrainPosition, const Vector3f& terrainSize, int maximumLeafSize)
{
    // A store without trees leaves the root an empty leaf; the code below reads positions[0].
    if (m_Instances.empty())
        return;
    const std::vector<TreeInstance>& instances = m_Trees->m_TreeInstances;
    const std::vector<TreeStore::Prototype>& prototypes = m_Trees->GetPrototypes();
    std::vector<Vector3f> positions;
    positions.reserve(m_Instances.size());
    for (int index : m_Instances)
        positions.push_back(WorldPosition(instances[size_t(index)], terrainPosition, terrainSize));

    // Starts at a tree rather than at the origin, which would otherwise be drawn into the bounds.
    // Trees whose prototype index is out of range do not grow the box.
    m_Bounds = AABB(positions[0], Vector3f(0.0f, 0.0f, 0.0f));
    std::set<int> distinct;
    for (size_t k = 0; k < m_Instances.size(); ++k)
    {
        const TreeInstance& tree = instances[size_t(m_Instances[k])];
        distinct.insert(tree.index);
        if (tree.index >= 0 && size_t(tree.index) < prototypes.size())
            GrowToInclude(m_Bounds, TreeWorldBox(tree, prototypes[size_t(tree.index)], positions[k]));
    }
    // The set makes this list sorted and free of duplicates: 3, 1, 3 becomes 1, 3.
    m_PrototypeIndices.assign(distinct.begin(), distinct.end());
    if (int(m_Instances.size()) <= maximumLeafSize)
        return;

    // Measured over positions only, so large crowns do not affect where the split falls.
    AABB spread(positions[0], Vector3f(0.0f, 0.0f, 0.0f));
    for (const Vector3f& position : positions)
        spread.Encapsulate(position);
    // All trees stand at practically the same x and z, so no vertical plane can part them and the
    // leaf stays above the maximum size.
    if (std::fabs(spread.m_Extent.x) < 1e-6f && std::fabs(spread.m_Extent.z) < 1e-6f)
        return;
    const Vector3f normal =
        spread.m_Extent.x > spread.m_Extent.z ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 0.0f, 1.0f);
    // The plane passes through the middle of the longer side. For x from 0 to 100 the distance is
    // -50: a tree at 70 gives 20 and goes to the positive side, one at exactly 50 gives 0 and goes
    // to the negative side.
    const float distance = -Dot(normal, spread.m_Center);
    std::vector<int> positive, negative;
    for (size_t k = 0; k < m_Instances.size(); ++k)
        (Dot(normal, positions[k]) + distance > 0.0f ? positive : negative).push_back(m_Instances[k]);
    // Without this a split that leaves one side empty would recurse on the same trees forever. The
    // node's own list is still intact here, so it remains a valid leaf.
    if (positive.empty() || negative.empty())
        return;
    m_SplitNormal = normal;
    m_SplitDistance = distance;
    // From here on this is an inner node: it keeps its bounds and plane, while the trees belong to
    // the children alone.
    m_Instances.clear();
    m_PrototypeIndices.clear();
    m_Positive = std::make_unique<TreeBatchNode>(m_Trees);
    m_Positive->m_Instances = std::move(positive);
    m_Negative = std::make_unique<TreeBatchNode>(m_Trees);
    m_Negative->m_Instances = std::move(negative);
    m_Positive->Build(terrainPosition, terrainSize, maximumLeafSize);
    m_Negative->Build(terrainPosition, terrainSize, maximumLeafSize);
}

int TreeBatchNode::ComputeViewClass(const AABB& bounds, const Vector3f& camera)
{
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    // xi grows with x but zi falls as z grows, matching the rows of kTreeViewDirections. For a box
    // at the origin with extent 10 and a camera at x 20, z 5, xi is 2 and zi is 1, giving class 5,
    // direction (1, 0, 0).
    const int xi = camera.x > c.x + e.x ? 2 : (camera.x > c.x - e.x ? 1 : 0);
    const int zi = camera.z > c.z + e.z ? 0 : (camera.z > c.z - e.z ? 1 : 2);
    return xi + 3 * zi;
}

void TreeBatchNode::CullTrees(TreeCullState& state, TreeBatchNode* node, const Plane* frustum,
                              std::vector<int>& singleBillboards, const Vector3f& camera)
{
    if (node == nullptr)
        return;
    // Height is left out, so a camera high above a leaf is at distance 0 from it. Rejecting an
    // inner node drops its whole subtree.
    const float distance = HorizontalDistanceSquared(node->m_Bounds, camera);
    if (distance > state.treeDistanceSquared)
        return;
    if (!node->IsLeaf())
    {
        // The far side first: in every list its trees come before the near side's.
        const bool positiveSide = Dot(node->m_SplitNormal, camera) + node->m_SplitDistance > 0.0f;
        CullTrees(state, positiveSide ? node->GetNegativeChild() : node->GetPositiveChild(), frustum, singleBillboards,
                  camera);
        CullTrees(state, positiveSide ? node->GetPositiveChild() : node->GetNegativeChild(), frustum, singleBillboards,
                  camera);
        return;
    }
    if (distance > state.meshFadeDistanceSquared)
    {
        // Returns before the batch is touched, so a leaf outside the frustum keeps its mesh,
        // visibility and last sorted class.
        if (!IntersectAABBFrustumFull(node->m_Bounds, frustum))
            return;
        node->m_ViewClass = ComputeViewClass(node->m_Bounds, camera);
        node->EnsureBatch(state);
        // A newly made mesh has a last class of -1, which no camera position yields, so it always
        // gets its first indices here.
        if (node->m_ViewClass != node->m_LastViewClass)
        {
            node->m_LastViewClass = node->m_ViewClass;
            node->SortInstances(state);
        }
        return;
    }
    std::vector<TreeInstance>& instances = state.trees->m_TreeInstances;
    const std::vector<TreeStore::Prototype>& prototypes = state.trees->GetPrototypes();
    for (int index : node->m_Instances)
    {
        TreeInstance& tree = instances[size_t(index)];
        const Vector3f world = state.WorldPosition(tree);
        const float dx = world.x - camera.x;
        const float dz = world.z - camera.z;
        // Squared and horizontal, like the limits it is compared with. It is stored even for trees
        // that are then skipped.
        tree.temporaryDistance = dx * dx + dz * dz;
        // Written as a negated less-than so that a NaN distance is rejected as well.
        if (!(tree.temporaryDistance < state.treeDistanceSquared))
            continue;
        // These trees are listed with neither the frustum nor the prototype index checked, so a
        // reader of meshTrees cannot take either for granted.
        if (tree.temporaryDistance < state.meshFadeDistanceSquared)
        {
            state.meshTrees.push_back(index);
            continue;
        }
        if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
            continue;
        if (IntersectAABBFrustumFull(TreeWorldBox(tree, prototypes[size_t(tree.index)], world), frustum))
            singleBillboards.push_back(index);
    }
}

void TreeBatchNode::EnsureBatch(TreeCullState& state)
{
    // Any other value means that the mesh from an earlier frame still exists and is reused with
    // its vertices unchanged.
    if (visibility == 0)
    {
        DeleteBillboardMesh();
        m_BillboardMesh = CreateMeshFromCode();
        m_BillboardMesh->SetHideFlags(tree_rendering::kRuntimeHideFlags);
        m_BillboardMesh->SetName("tree billboard");
        GenerateBillboardMesh(state, *m_BillboardMesh, m_Instances, false);
        m_LastViewClass = -1;
    }
    visibility = 1;
    state.batches.push_back(this);
}

void TreeBatchNode::SortInstances(const TreeCullState& state)
{
    const size_t n = m_Instances.size();
    std::vector<std::pair<float, int>> keyed(n);
    const std::vector<TreeInstance>& instances = state.trees->m_TreeInstances;
    // Pointing at the camera, the direction gives far trees the smaller keys, so ascending order
    // draws back to front. For class 5, a tree at x 0.2 comes before one at 0.6.
    const Vector3f& direction = kTreeViewDirections[m_ViewClass];
    for (size_t k = 0; k < n; ++k)
        keyed[k] = {m_ViewClass == kAboveLeafViewClass ? 0.0f
                                                       : Dot(direction, instances[size_t(m_Instances[k])].position),
                    int(k)};
    if (m_ViewClass != kAboveLeafViewClass)
        std::sort(keyed.begin(), keyed.end(),
                  [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.first < b.first; });
    std::vector<UInt16> indices(6 * n);
    // The second member is the tree's slot in m_Instances, which is also its quad number in the
    // vertex buffer, not its index in the store.
    for (size_t k = 0; k < n; ++k)
        WriteQuadIndices(indices, 6 * k, keyed[k].second);
    m_BillboardMesh->SetIndicesChecked(indices.data(), int(indices.size()), 0, kPrimitiveTriangles,
                                       kMeshIndices16Bit | kMeshIndicesDontComputeBounds);
}

void TreeBatchNode::GenerateBillboardMesh(const TreeCullState& state, Mesh& mesh, const std::vector<int>& instances,
                                          bool writeIndices)
{
    const int n = int(instances.size());
    mesh.FormatVertices(4 * n, kBillboardChannels);
    VertexData& data = mesh.GetVertexDataForChange();
    StrideIterator<Vector3f> position = data.MakeStrideIterator<Vector3f>(kMeshChannelVertex);
    StrideIterator<ColorRGBA32> color = data.MakeStrideIterator<ColorRGBA32>(kMeshChannelColor);
    StrideIterator<Vector2f> uv0 = data.MakeStrideIterator<Vector2f>(kMeshChannelTexCoord0);
    StrideIterator<Vector2f> uv1 = data.MakeStrideIterator<Vector2f>(kMeshChannelTexCoord1);
    const std::vector<TreeInstance>& trees = state.trees->m_TreeInstances;
    const std::vector<TreeStore::Prototype>& prototypes = state.trees->GetPrototypes();
    // The union of the trees' boxes as its corners, made into a box once.
    Vector3f lowest(0.0f, 0.0f, 0.0f), highest(0.0f, 0.0f, 0.0f);
    for (int k = 0; k < n; ++k)
    {
        const TreeInstance& tree = trees[size_t(instances[size_t(k)])];
        const TreeStore::Prototype& p = prototypes[size_t(tree.index)];
        // A prototype without a cell gets an empty one, so both edges of its quad share the u
        // coordinate 0.
        const Rectf cell = size_t(tree.index) < state.cells->size() ? (*state.cells)[size_t(tree.index)]
                                                                    : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
        const float h = p.treeHeight;
        const float v = p.treeVisibleHeight;
        const float w = p.treeWidth;
        // The quad is as tall as the larger of height and width, with the surplus split evenly
        // above and below. For h 10, v 8, w 14 and scales of 1, m is 14, below is -4 and above is
        // 10.
        const float m = std::max(h, w);
        const float ws = tree.widthScale;
        const float hs = tree.heightScale;
        const Vector3f world = state.WorldPosition(tree);
        // The product of the two colours as fractions: 128 with 128 gives about 0.252, stored as
        // 64.
        const ColorRGBA32 tint(NormalizedToByte(tree.color.r / 255.0f * (tree.lightmapColor.r / 255.0f)),
                               NormalizedToByte(tree.color.g / 255.0f * (tree.lightmapColor.g / 255.0f)),
                               NormalizedToByte(tree.color.b / 255.0f * (tree.lightmapColor.b / 255.0f)),
                               NormalizedToByte(tree.color.a / 255.0f * (tree.lightmapColor.a / 255.0f)));
        const float halfHeight = 0.5f * ws * m;
        const float halfWidth = 0.5f * ws * w;
        const float below = -hs * ((h - v) + (m - h) / 2.0f);
        const float above = hs * (v + (m - h) / 2.0f);
        for (int corner = 0; corner < 4; ++corner, ++position, ++color, ++uv0, ++uv1)
        {
            // Bit 0 selects the side and bit 1 the top, the corner order WriteQuadIndices counts
            // on. All four vertices lie at the tree's position; the offsets that spread them
            // travel in the texture coordinates, so uv0.y is a signed half height and not a
            // texture v.
            const bool right = (corner & 1) != 0;
            const bool top = corner >= 2;
            *position = world;
            *color = tint;
            *uv0 = Vector2f(right ? cell.x + cell.width : cell.x, top ? halfHeight : -halfHeight);
            *uv1 = Vector2f(right ? halfWidth : -halfWidth, top ? above : below);
        }
        // The box reaches from hs * (h - v) below the tree's position to hs * v above it. With h
        // 10, v 8 and hs 1, the centre is 3 above and the extent 5, so it spans -2 to 8.
        const Vector3f centre(world.x, world.y + hs * (v - h / 2.0f), world.z);
        const Vector3f extent(halfWidth, 0.5f * h * hs, halfWidth);
        if (k == 0)
        {
            lowest = centre - extent;
            highest = centre + extent;
        }
        else
        {
            lowest = Vector3f(std::min(lowest.x, centre.x - extent.x), std::min(lowest.y, centre.y - extent.y),
                              std::min(lowest.z, centre.z - extent.z));
            highest = Vector3f(std::max(highest.x, centre.x + extent.x), std::max(highest.y, centre.y + extent.y),
                               std::max(highest.z, centre.z + extent.z));
        }
    }
    // Set by hand because bounds taken from the vertices would cover the trees' positions only,
    // without the size of the quads. The index calls therefore ask for no bounds computation.
    mesh.SetBounds(AABB((lowest + highest) * 0.5f, (highest - lowest) * 0.5f));
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), false);
    if (!writeIndices)
        return;
    // Triangles follow the order of the list, so the caller decides which trees are drawn first.
    std::vector<UInt16> indices(6 * size_t(n));
    for (int k = 0; k < n; ++k)
        WriteQuadIndices(indices, 6 * size_t(k), k);
    mesh.SetIndicesChecked(indices.data(), int(indices.size()), 0, kPrimitiveTriangles,
                           kMeshIndices16Bit | kMeshIndicesDontComputeBounds);
}
