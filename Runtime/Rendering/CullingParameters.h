#pragma once

#include "Runtime/Rendering/SceneNode.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstddef>
#include <cstdint>

class OcclusionQuery;
class CullingOutput;

// The node lists a view culls: list 0 the static nodes bound to occlusion
// data, lists 1-4 the other node sets, each tested box by box.
constexpr int kCullingNodeListCount = 5;
constexpr int kMaxCullingPlanes = 10;
constexpr int kLayerCount = 32;

enum LayerCullMode : int
{
    kLayerCullNone = 0,
    // Against the far plane's normal with the layer's entry as plane distance.
    kLayerCullPlanar = 1,
    // Distance from the camera position to the box centre.
    kLayerCullSpherical = 2,
};

struct CullingNodeList
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    size_t count = 0;
};

// One view's culling input, filled by the camera (or a light's caster
// culling). Planes are inside where dot(normal, p) + distance >= 0, the
// frustum's first (left, right, bottom, top, near, far), extras after.
struct CullingParameters
{
    Plane planes[kMaxCullingPlanes];
    int planeCount = 0;
    uint32_t layerMask = 0xFFFFFFFFu;
    float layerCullDistances[kLayerCount] = {};
    int layerCullMode = kLayerCullNone;
    Vector3f lightDirection{0.0f, 0.0f, 0.0f};
    Matrix4x4f worldToClipMatrix;
    Vector3f cameraPosition{0.0f, 0.0f, 0.0f};
    CullingNodeList nodeLists[kCullingNodeListCount];
    // Indexed by a node's LOD group index.
    const uint8_t* lodMasks = nullptr;
    // Cleared when an occlusion query fails, so later passes use planes.
    uint16_t occlusionFlags = 0;
    bool useOcclusionForShadowCasters = false;
    bool lightmappedRenderersCastNoShadows = false;
    // The bound occlusion data's query; null without occlusion data.
    const OcclusionQuery* occlusionQuery = nullptr;
    // For a light's caster culling: the camera's own culling output.
    const CullingOutput* cameraOutput = nullptr;
};

// A growable list of visible node indices, compacted in place by filtering.
struct CullingIndexList
{
    int* indices = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};

// The visible node indices of one pass, one list per node list. Owns its
// index storage.
class CullingOutput
{
public:
    CullingOutput() = default;
    ~CullingOutput();
    CullingOutput(const CullingOutput&) = delete;
    CullingOutput& operator=(const CullingOutput&) = delete;

    // Makes room for count indices in list i; the previous contents are lost.
    int* Prepare(int list, size_t count);

    CullingIndexList lists[kCullingNodeListCount];
};
