#include "Runtime/Rendering/RendererScene.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>

namespace
{
RendererScene* gRendererScene = nullptr;
} // namespace

RendererScene::~RendererScene()
{
    ClearIntermediateRenderers();
}

SceneHandle RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (IsLocked())
        return kInvalidSceneHandle;
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    return AddNode(&renderer, renderer.GetLayer(), bounds);
}

SceneHandle RendererScene::AddNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return SceneHandle(m_Nodes.size() - 1);
}

void RendererScene::MoveNode(size_t from, size_t to)
{
    m_Nodes[to] = m_Nodes[from];
    m_Bounds[to] = m_Bounds[from];
    m_Visibility[to] = m_Visibility[from];
    // The old handle's dirty entry is dropped by UpdateDirtyBounds once it is
    // past the end; the node is listed again under its new handle.
    if (m_Nodes[to].dirty)
        m_DirtyList.push_back(SceneHandle(to));
    if (m_Nodes[to].renderer != nullptr)
        m_Nodes[to].renderer->SetSceneHandle(SceneHandle(to));
}

BaseRenderer* RendererScene::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || size_t(handle) >= m_Nodes.size())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    const size_t index = size_t(handle);
    SceneNode& node = m_Nodes[index];
    if (IsLocked())
    {
        if (!node.pendingRemoval)
        {
            m_PendingRemovals.push_back(handle);
            node.pendingRemoval = true;
        }
        return nullptr;
    }
    BaseRenderer* removed = node.renderer;
    if (index < m_StaticNodeCount)
    {
        // A static slot keeps its place: its index is the occlusion object's.
        node.renderer = nullptr;
        node.dirty = false;
        node.pendingRemoval = false;
        m_Visibility[index] = 0;
        return removed;
    }
    const size_t last = m_Nodes.size() - 1;
    if (index != last)
    {
        if (m_Nodes[last].renderer != nullptr)
            MoveNode(last, index);
        else
        {
            m_Nodes[index] = SceneNode();
            m_Visibility[index] = 0;
        }
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    return removed;
}

void RendererScene::MarkBoundsDirty(SceneHandle handle)
{
    if (handle < 0 || size_t(handle) >= m_Nodes.size())
        return;
    SceneNode& node = m_Nodes[size_t(handle)];
    if (node.dirty)
        return;
    node.dirty = true;
    m_DirtyList.push_back(handle);
}

void RendererScene::UpdateDirtyBounds()
{
    for (SceneHandle handle : m_DirtyList)
    {
        if (handle < 0 || size_t(handle) >= m_Nodes.size())
            continue;
        SceneNode& node = m_Nodes[size_t(handle)];
        if (!node.dirty)
            continue;
        // A node waiting for removal keeps its box: its renderer may already
        // be on its way out.
        if (node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->GetWorldAABB(m_Bounds[size_t(handle)]);
        node.dirty = false;
    }
    m_DirtyList.clear();
}

void RendererScene::NotifyVisible(const int* staticVisible, size_t staticCount, const int* dynamicVisible,
                                  size_t dynamicCount)
{
    const size_t nodeCount = m_Nodes.size();
    for (size_t i = 0; i < staticCount; ++i)
    {
        if (staticVisible[i] >= 0 && size_t(staticVisible[i]) < nodeCount)
            m_Visibility[size_t(staticVisible[i])] |= kVisibleThisFrame;
    }
    for (size_t i = 0; i < dynamicCount; ++i)
    {
        const size_t index = m_StaticNodeCount + size_t(dynamicVisible[i]);
        if (dynamicVisible[i] >= 0 && index < nodeCount)
            m_Visibility[index] |= kVisibleThisFrame;
    }
    SetLocked(true);
    // Removals from the callbacks are deferred, so the count cannot change.
    for (size_t i = 0; i < nodeCount; ++i)
    {
        if (m_Visibility[i] != kVisibleThisFrame)
            continue;
        m_Visibility[i] |= kBecameVisibleSent;
        SceneNode& node = m_Nodes[i];
        if (node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->RendererBecameVisible();
    }
    SetLocked(false);
}

void RendererScene::NotifyInvisible()
{
    // Locked as well, and flushed after: a script that disables or destroys
    // renderers from "OnBecameInvisible" would otherwise move nodes under the
    // pass, so that one is skipped, told twice, or called after it is gone.
    SetLocked(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        const uint8_t state = m_Visibility[i];
        SceneNode& node = m_Nodes[i];
        if (state == kVisibleLastFrame && node.renderer != nullptr && !node.pendingRemoval)
            node.renderer->RendererBecameInvisible();
        m_Visibility[i] = uint8_t((m_Visibility[i] << 1) & kVisibleLastFrame);
    }
    SetLocked(false);
    if (!IsLocked())
        FlushPendingRemovals();
}

void RendererScene::FlushPendingRemovals()
{
    if (m_PendingRemovals.empty())
        return;
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    // Not locked here, so no removal below is deferred onto this list again.
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        const SceneHandle handle = m_PendingRemovals[i];
        if (i + 1 < m_PendingRemovals.size() && m_PendingRemovals[i + 1] == handle)
            continue;
        if (size_t(handle) < m_Nodes.size())
            m_Nodes[size_t(handle)].pendingRemoval = false;
        RemoveRenderer(handle);
    }
    m_PendingRemovals.clear();
}

void RendererScene::ClearIntermediateRenderers()
{
    // The scene's list of this frame's component-less renderers.
    GetGlobalIntermediateRenderers().Clear(0);
}

RendererScene* GetRendererScenePtr()
{
    return gRendererScene;
}

RendererScene& GetRendererScene()
{
    return *gRendererScene;
}

void CreateRendererScene()
{
    if (gRendererScene == nullptr)
        gRendererScene = new RendererScene();
}

void DestroyRendererScene()
{
    delete gRendererScene;
    gRendererScene = nullptr;
}
