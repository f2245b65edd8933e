#pragma once

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <memory>
#include <vector>

class Mesh;
struct Plane;

// The directions the trees of a leaf are sorted along, one for each of the
// nine view classes (the camera's place around the leaf in x and z; class 4:
// above it).
extern const Vector3f kTreeViewDirections[9];

// What the culling walk and the billboard geometry read of a tree renderer:
// the trees, the imposter's cells, the terrain's placement, the distances in
// force and the lists the walk fills.
struct TreeCullState
{
    TreeStore* trees = nullptr;
    const std::vector<Rectf>* cells = nullptr;
    Vector3f terrainSize = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f terrainPosition = Vector3f(0.0f, 0.0f, 0.0f);
    float treeDistanceSquared = 0.0f;
    // (mesh distance + cross-fade length) squared.
    float meshFadeDistanceSquared = 0.0f;
    std::vector<int> meshTrees;
    std::vector<class TreeBatchNode*> batches;

    Vector3f WorldPosition(const TreeInstance& tree) const
    {
        return Vector3f(tree.position.x * terrainSize.x + terrainPosition.x,
                        tree.position.y * terrainSize.y + terrainPosition.y,
                        tree.position.z * terrainSize.z + terrainPosition.z);
    }
};

// A binary partition of a terrain's trees into leaves of at most a given
// number (the tree renderer asks for 500). A leaf wholly beyond the mesh
// distance is drawn as one billboard mesh, made once while it stays in view
// and re-indexed back to front only when the camera moves into another of
// the nine directions around it. Main thread only.
class TreeBatchNode
{
public:
    explicit TreeBatchNode(TreeStore* trees) : m_Trees(trees) {}
    ~TreeBatchNode();
    TreeBatchNode(const TreeBatchNode&) = delete;
    TreeBatchNode& operator=(const TreeBatchNode&) = delete;

    // A root over every tree of the store, split recursively.
    static std::unique_ptr<TreeBatchNode> BuildTree(TreeStore& trees, const Vector3f& terrainPosition,
                                                    const Vector3f& terrainSize, int maximumLeafSize);
    // Sorts every tree within the tree distance into the state's mesh
    // trees, the state's batches (whole leaves) or the single billboards.
    static void CullTrees(TreeCullState& state, TreeBatchNode* node, const Plane* frustum,
                          std::vector<int>& singleBillboards, const Vector3f& cameraPosition);
    // Four vertices a tree (channels position, colour and both texture
    // coordinates) for the listed trees; with indices also one triangle list
    // in list order.
    static void GenerateBillboardMesh(const TreeCullState& state, Mesh& mesh, const std::vector<int>& instances,
                                      bool writeIndices);
    // The view class of a camera at that place around the box.
    static int ComputeViewClass(const AABB& bounds, const Vector3f& cameraPosition);

    bool IsLeaf() const { return m_Positive == nullptr; }
    const std::vector<int>& GetInstances() const { return m_Instances; }
    const std::vector<int>& GetPrototypes() const { return m_PrototypeIndices; }
    const AABB& GetBounds() const { return m_Bounds; }
    const Vector3f& GetSplitNormal() const { return m_SplitNormal; }
    float GetSplitDistance() const { return m_SplitDistance; }
    TreeBatchNode* GetPositiveChild() const { return m_Positive.get(); }
    TreeBatchNode* GetNegativeChild() const { return m_Negative.get(); }
    Mesh* GetBillboardMesh() const { return m_BillboardMesh; }
    int GetViewClass() const { return m_ViewClass; }
    int GetLastViewClass() const { return m_LastViewClass; }

    // 0: no billboard mesh; 1: drawn as a batch this frame; -1: drawn last
    // frame, not yet seen in this one.
    int visibility = 0;
    void DeleteBillboardMesh();

private:
    void Build(const Vector3f& terrainPosition, const Vector3f& terrainSize, int maximumLeafSize);
    void EnsureBatch(TreeCullState& state);
    void SortInstances(const TreeCullState& state);

    TreeStore* m_Trees;
    std::vector<int> m_Instances;
    AABB m_Bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    Mesh* m_BillboardMesh = nullptr;
    int m_LastViewClass = 0;
    int m_ViewClass = 0;
    Vector3f m_SplitNormal = Vector3f(0.0f, 0.0f, 0.0f);
    float m_SplitDistance = 0.0f;
    std::vector<int> m_PrototypeIndices;
    std::unique_ptr<TreeBatchNode> m_Positive;
    std::unique_ptr<TreeBatchNode> m_Negative;
};
