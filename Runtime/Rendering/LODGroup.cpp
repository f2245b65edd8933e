/*
 * Ties the renderers of a group to its levels of detail and keeps the manager's record of the
 * group current. Waking registers the group while its object is active: the group gets its index
 * first, then claims the listed renderers and writes that index and a level mask into their scene
 * nodes. Transform messages refresh the record, and unregistering clears the nodes before the
 * record goes. m_LODGroupIndex carries the state between these steps: -1 is unregistered, 0 is
 * registered without a record, and higher values name a record.
 */
#include "Runtime/Rendering/LODGroup.h"

#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Ordered finest first, because the selection takes the first level that fits.
constexpr float kCreationLODHeights[] = {0.6f, 0.3f, 0.1f};

void OnLODGroupTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<LODGroup*>(receiver)->OnTransformChanged(int(data.data));
}

// The result points into the scene's own node storage, so callers look it up again for each use
// and do not keep it. Null means there is no node to write to, and callers then skip the write.
SceneNode* NodeOf(const Renderer& renderer)
{
    if (!renderer.IsInScene())
        return nullptr;
    RendererScene* scene = GetRendererScenePtr();
    return scene != nullptr ? &scene->GetNodes()[size_t(renderer.GetSceneHandle())] : nullptr;
}
} // namespace

LODGroup::LODGroup(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_RegisteredRenderers(kMemDynamicArray)
{
}

// A group leaves the manager through Deactivate, never here; its renderers
// only forget it, so that none of them reaches a destroyed group.
LODGroup::~LODGroup()
{
    for (Renderer* renderer : m_RegisteredRenderers)
        renderer->SetLODGroup(nullptr);
}

// The manager has to exist before a group registers: without one, RegisterWithManager falls back
// to index 0.
void LODGroup::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnLODGroupTransformChanged,
                                            MessageIdentifier::kIntParameter);
    InitializeLODGroupManager();
}

// From here on GetLODGroupManagerPtr returns null, which the methods of this class test before
// they use the manager.
void LODGroup::CleanupClass()
{
    CleanupLODGroupManager();
}

void LODGroup::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &LODGroup::RegisterClass, &LODGroup::InitializeClass, nullptr,
                                   &LODGroup::CleanupClass);
}

// This can run on a group that is already registered, so the old registration is dropped before a
// new one is made. Otherwise AddLODGroup would append a second record for the same group.
void LODGroup::AwakeAfterLoad(int awakeMode)
{
    Component::AwakeAfterLoad(awakeMode);
    if (GameObject* gameObject = GetGameObject())
    {
        const bool active = gameObject->IsActive();
        UnregisterFromManager();
        if (active)
            RegisterWithManager();
    }
    else
        UnregisterFromManager();
    // Does nothing when the branches above left the group unregistered.
    SyncWithManager();
}

// Surplus levels are cut from the end of the list: ten levels become the first eight.
void LODGroup::CheckConsistency()
{
    Component::CheckConsistency();
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
}

void LODGroup::Reset()
{
    Component::Reset();
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = 1.0f;
    m_LODs.clear();
}

void LODGroup::ResetToCreationDefaults()
{
    Component::ResetToCreationDefaults();
    for (float height : kCreationLODHeights)
    {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

void LODGroup::Deactivate(int operation)
{
    Component::Deactivate(operation);
    UnregisterFromManager();
}

// Absolute values keep a mirrored transform from giving a negative size: a lossy scale of (-3, 1,
// 2) yields 3. Without a transform the factor is 1, so m_Size then counts as the world size.
float LODGroup::GetWorldSpaceScale() const
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return 1.0f;
    const Vector3f scale = transform->GetLossyScale();
    return std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

// The index is settled before the renderers are claimed, because RegisterRenderers copies
// m_LODGroupIndex into their nodes. AddLODGroup sets it through SetLODGroupIndex; a disabled
// group, or one without a manager, takes 0.
void LODGroup::RegisterWithManager()
{
    LODGroupManager* manager = GetLODGroupManagerPtr();
    if (m_Enabled && manager != nullptr)
        manager->AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSpaceScale() * m_Size);
    else
        m_LODGroupIndex = 0;
    RegisterRenderers();
}

void LODGroup::RegisterRenderers()
{
    for (size_t level = 0; level < m_LODs.size(); ++level)
    {
        // Shifting a 32-bit value by 32 or more is undefined, so such a level contributes no bit.
        const uint32_t bit = level < 32 ? 1u << level : 0u;
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            Renderer* renderer = entry.renderer;
            if (renderer == nullptr)
                continue;
            // The owner tells three cases apart: a free renderer is claimed, one of another group
            // is reported and left there, and one already claimed by this group gains another
            // level bit. A renderer listed in levels 0 and 2 ends with the mask 1 | 4 = 5.
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                if (SceneNode* node = NodeOf(*renderer))
                {
                    node->lodGroupIndex = m_LODGroupIndex;
                    // Assigned rather than combined, so bits left from an earlier registration do
                    // not survive.
                    node->lodMask = bit;
                }
                m_RegisteredRenderers.push_back(renderer);
            }
            else if (owner != this)
            {
                const std::string message = std::string("Renderer '") + renderer->GetName() +
                                            "' is registered with more than one LODGroup ('" + GetName() + "' and '" +
                                            owner->GetName() + "').";
                LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, renderer->GetInstanceID());
            }
            else if (SceneNode* node = NodeOf(*renderer))
                node->lodMask |= bit;
        }
    }
}

// Undoes RegisterRenderers: the renderers become free for another group to claim, and their nodes
// return to index 0 with no level bits.
void LODGroup::ClearRenderers()
{
    for (Renderer* renderer : m_RegisteredRenderers)
    {
        renderer->SetLODGroup(nullptr);
        if (SceneNode* node = NodeOf(*renderer))
        {
            node->lodGroupIndex = 0;
            node->lodMask = 0;
        }
    }
    m_RegisteredRenderers.clear();
}

void LODGroup::UnregisterFromManager()
{
    if (m_LODGroupIndex == kNotRegistered)
        return;
    // Runs before the record is removed, so no node keeps an index that the manager is about to
    // give to another group.
    ClearRenderers();
    LODGroupManager* manager = GetLODGroupManagerPtr();
    // Index 0 means the group owns no record, so there is nothing to remove.
    if (m_LODGroupIndex != 0 && manager != nullptr)
        manager->RemoveLODGroup(*this);
    m_LODGroupIndex = kNotRegistered;
}

// Changed levels, size or enabled state reach the manager and the nodes by this full round trip,
// since the setters store values without telling either.
void LODGroup::SyncWithManager()
{
    if (m_LODGroupIndex == kNotRegistered)
        return;
    UnregisterFromManager();
    RegisterWithManager();
}

// During registration the list of claimed renderers is normally still empty and just the index is
// stored. When the manager moves a record, the loop brings the nodes along.
void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    for (Renderer* renderer : m_RegisteredRenderers)
    {
        if (SceneNode* node = NodeOf(*renderer))
            node->lodGroupIndex = index;
    }
}

// Works from the level lists instead of the claimed renderers, so it also answers for a renderer
// that has not been claimed.
void LODGroup::GetLODGroupIndexAndMask(const Renderer& renderer, int& index, uint32_t& mask) const
{
    index = m_LODGroupIndex;
    mask = 0;
    const int32_t id = renderer.GetInstanceID();
    for (size_t level = 0; level < m_LODs.size() && level < 32; ++level)
    {
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            if (entry.renderer.GetInstanceID() == id)
            {
                mask |= 1u << level;
                // One hit is enough for a level; the search goes on with the next one.
                break;
            }
        }
    }
}

// Order in the list carries no meaning, so the gap is filled from the end without shifting. The
// renderer's own group pointer and node stay untouched, and a renderer that is not listed changes
// nothing.
void LODGroup::RemoveRenderer(Renderer& renderer)
{
    for (size_t i = 0; i < m_RegisteredRenderers.size(); ++i)
    {
        if (m_RegisteredRenderers[i] == &renderer)
        {
            m_RegisteredRenderers[i] = m_RegisteredRenderers.back();
            m_RegisteredRenderers.pop_back();
            return;
        }
    }
}

void LODGroup::OnTransformChanged(int flags)
{
    LODGroupManager* manager = GetLODGroupManagerPtr();
    // Record 0 is reserved: a disabled group has nothing to move.
    if (m_LODGroupIndex <= 0 || manager == nullptr)
        return;
    // Switch distances depend on the world size, so a scale change refills the whole record. Flags
    // of 9 contain bit 8 and take this path; flags of 1 move just the reference point.
    if ((flags & kScaleChangedFlag) != 0)
        manager->UpdateLODGroupParameters(m_LODGroupIndex, *this, GetWorldReferencePoint(),
                                          GetWorldSpaceScale() * m_Size);
    else
        manager->UpdateLODGroupPosition(m_LODGroupIndex, GetWorldReferencePoint());
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(LODGroup)
