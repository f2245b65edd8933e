#pragma once

#include <cstdint>

class BaseRenderer;

// The index of a renderer's node in the culling scene; -1 = not in the scene.
typedef int32_t SceneHandle;
constexpr SceneHandle kInvalidSceneHandle = -1;

// One renderer as the culling passes see it. Its world box lives in the
// scene's parallel bounds array so that culling streams through boxes only,
// and its dirty flag in the scene's parallel flags so that marking a moved
// renderer reads no node.
struct SceneNode
{
    // Null for an empty node (a static slot whose renderer left the scene).
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    // The occlusion object this node stands for; -1 when none.
    int32_t occlusionIndex = -1;
    // The LOD group's index in the LOD group manager; 0 outside any group.
    int32_t lodGroupIndex = 0;
    // Bit i set when LOD level i of the group lists the renderer; 0 = no LOD test.
    uint32_t lodMask = 0;
    bool needsWillRenderObject = false;
    // Removal was deferred while the scene was locked; culling treats the
    // node as absent.
    bool pendingRemoval = false;
};
