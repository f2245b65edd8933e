/*
 * Derives a rectangle from anchors, anchored position, size delta, pivot and the parent's
 * rectangle, and puts the object's Transform on its pivot point. The setters store a value and
 * call Apply, which updates this component, then the children for as long as rectangles keep
 * changing, and then broadcasts once. The cached rectangle is relative to the pivot, and all zeros
 * mean that it has yet to be computed. Two hooks, linked while the class is set up, carry the size
 * and placement over a change of parent.
 */
#include "Runtime/Canvas/RectTransform.h"

#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/SceneHooks.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>
#include <optional>

namespace
{
// The scene graph's link to the rect transforms' parent changes, while the
// class is set up.
std::optional<SceneLink> g_SceneLink;

// Does nothing with the message: a local position set directly on the Transform is not read back
// into the anchored position here.
void OnRectTransformTransformChanged(Object*, int, MessageData&) {}

void Broadcast(Transform* transform, const MessageIdentifier& message)
{
    // Callers pass the result of GetTransform, which is null for a component without a game
    // object.
    if (transform == nullptr)
        return;
    MessageData data;
    transform->BroadcastMessageInHierarchy(message, data);
}

// What the parent change keeps: the rectangle's width and height.
struct ParentChangeSizes
{
    float width;
    float height;
};
// The record is raw bytes to the scene graph, so the sizes are copied in and out with memcpy and
// have to fit.
static_assert(sizeof(ParentChangeSizes) <= sizeof(RectTransformParentChangeRecord), "the record holds the sizes");
} // namespace

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

RectTransform::~RectTransform() = default;

void RectTransform::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &RectTransform::RegisterClass, &RectTransform::InitializeClass, nullptr,
                                   &RectTransform::CleanupClass);
}

void RectTransform::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnRectTransformTransformChanged,
                                            MessageIdentifier::kIntParameter);
    SceneHooks hooks;
    hooks.rectTransformBeforeParentChange = &RectTransform::BeforeParentChange;
    hooks.rectTransformAfterParentChange = &RectTransform::AfterParentChange;
    // The hooks stay linked until CleanupClass resets the link.
    g_SceneLink.emplace(hooks);
}

void RectTransform::CleanupClass()
{
    g_SceneLink.reset();
}

void RectTransform::Reset()
{
    Super::Reset();
    // All zeros make the next GetRect compute the rectangle afresh. Nothing is applied here, so
    // the Transform stays where it is until then.
    m_CachedRect = Rectf(0, 0, 0, 0);
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_Position = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::ResetToCreationDefaults()
{
    Super::ResetToCreationDefaults();
    FitToSprite();
}

Transform* RectTransform::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Looks at the direct parent only. If that has no rect transform the result is null, even when an
// object further up has one, and ComputeRect then works from a zero rectangle at the parent's
// origin.
RectTransform* RectTransform::GetParentRectTransform() const
{
    Transform* transform = GetTransform();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    return parentObject != nullptr ? static_cast<RectTransform*>(parentObject->QueryComponentDerived(kClassID))
                                   : nullptr;
}

void RectTransform::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    Transform* transform = GetTransform();
    if ((awakeMode & kDidLoadFromDisk) != 0 && transform != nullptr)
    {
        // The stored local position is where the object stands: the anchored
        // position is what puts the pivot point there under the anchors and
        // the parent's rectangle (the local position itself when both are centred).
        const Vector3f& local = transform->GetLocalPosition();
        // The old m_Position may be stale here, which does no harm: PivotPointWithoutPosition adds
        // it through ComputeRect and takes it off again.
        const Vector2f offset = PivotPointWithoutPosition();
        m_Position = Vector2f(local.x - offset.x, local.y - offset.y);
    }
    Apply();
}

void RectTransform::Deactivate(int operation)
{
    if (operation == kWillDestroySingleComponentDeactivate)
        Broadcast(GetTransform(), kOnRectTransformRemoved);
}

const Rectf& RectTransform::GetRect()
{
    // UpdateSelf may also move the Transform, but its change bits are dropped, so no child is
    // updated and no message is sent. A rectangle of zero size is computed again on each call.
    if (m_CachedRect.x == 0 && m_CachedRect.y == 0 && m_CachedRect.width == 0 && m_CachedRect.height == 0)
        UpdateSelf();
    return m_CachedRect;
}

// The parent's rectangle is relative to its own pivot, where its Transform sits, so the result is
// in the parent's local space. Example: parent (-100, -50, 200, 100), centred anchors and pivot,
// position (10, 0) and size delta (100, 100) give x = -100 + 100 + 10 - 50 = -40, y = -50, width
// and height 100. With anchors 0 and 1 the width would be 200 + 100 = 300.
Rectf RectTransform::ComputeRect()
{
    Rectf parent(0, 0, 0, 0);
    if (RectTransform* parentRect = GetParentRectTransform())
        parent = parentRect->GetRect();
    return Rectf(parent.x + parent.width * m_AnchorMin.x + m_Position.x - m_SizeDelta.x * m_Pivot.x,
                 parent.y + parent.height * m_AnchorMin.y + m_Position.y - m_SizeDelta.y * m_Pivot.y,
                 parent.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                 parent.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y);
}

// The size delta cancels out, leaving parent.x + parent.width * (anchorMin.x + (anchorMax.x -
// anchorMin.x) * pivot.x), and likewise for y. The pivot point therefore moves one to one with the
// anchored position, which lets callers solve for m_Position by subtraction.
Vector2f RectTransform::PivotPointWithoutPosition()
{
    const Rectf r = ComputeRect();
    return Vector2f(r.x + r.width * m_Pivot.x - m_Position.x, r.y + r.height * m_Pivot.y - m_Position.y);
}

int RectTransform::UpdateSelf()
{
    int bits = 0;
    const Rectf r = ComputeRect();
    const float pivotX = r.x + r.width * m_Pivot.x;
    const float pivotY = r.y + r.height * m_Pivot.y;
    if (Transform* transform = GetTransform())
    {
        const Vector3f& local = transform->GetLocalPosition();
        // An exact comparison keeps an unchanged position from being set again. The local z is
        // passed through, as the rectangle has no say in it.
        if (local.x != pivotX || local.y != pivotY)
        {
            transform->SetLocalPosition(Vector3f(pivotX, pivotY, local.z));
            bits |= kLocalPositionChanged;
        }
    }
    // Stored relative to the pivot: (-40, -50, 100, 100) with its pivot at (10, 0) becomes (-50,
    // -50, 100, 100). A pure move leaves this unchanged, so it reports only kLocalPositionChanged
    // and the children need no update.
    const Rectf cached(r.x - pivotX, r.y - pivotY, r.width, r.height);
    if (!(cached == m_CachedRect))
    {
        m_CachedRect = cached;
        bits |= kRectChanged;
    }
    return bits;
}

namespace
{
// The parent's cache must be up to date first, since each child reads it through GetRect. The
// descent stops at a child whose rectangle stays the same, and at one without a rect transform,
// because nothing below depends on the changed rectangle.
void UpdateChildren(Transform& transform)
{
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        auto* rect = childObject != nullptr
                         ? static_cast<RectTransform*>(childObject->QueryComponentDerived(RectTransform::kClassID))
                         : nullptr;
        if (rect != nullptr && (rect->UpdateSelf() & RectTransform::kRectChanged) != 0)
            UpdateChildren(*child);
    }
}
} // namespace

void RectTransform::Apply()
{
    const int bits = UpdateSelf();
    Transform* transform = GetTransform();
    if ((bits & kRectChanged) != 0 && transform != nullptr)
        UpdateChildren(*transform);
    // Sent after the children are updated, so receivers can read the new rectangles below as well.
    if (bits != 0)
        Broadcast(transform, kOnRectTransformDimensionsChange);
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    // Setting an equal value costs no update and sends no message. The other setters do the same.
    if (value == m_AnchorMin)
        return;
    m_AnchorMin = value;
    Apply();
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    if (value == m_AnchorMax)
        return;
    m_AnchorMax = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    if (value == m_Position)
        return;
    m_Position = value;
    Apply();
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    if (value == m_SizeDelta)
        return;
    m_SizeDelta = value;
    Apply();
}

void RectTransform::SetPivot(const Vector2f& value)
{
    if (value == m_Pivot)
        return;
    m_Pivot = value;
    Apply();
}

void RectTransform::MoveToRect(const Vector3f& worldPoint, const Rectf& rect)
{
    const Rectf& cached = GetRect();
    // The anchors' share of the size is fixed, so adding the difference gives the wanted size: a
    // width of 150 with a delta of 100 grows to 200 with a delta of 150. The x and y of the
    // rectangle passed in are not used.
    m_SizeDelta = Vector2f(m_SizeDelta.x + rect.width - cached.width, m_SizeDelta.y + rect.height - cached.height);
    if (Transform* transform = GetTransform())
    {
        // The distance still to go in world space. Turned into local units, it can be added to the
        // anchored position, because the pivot point follows that one to one.
        const Vector3f offset = worldPoint - transform->GetPosition();
        Transform* space = transform->GetParent() != nullptr ? transform->GetParent() : transform;
        Matrix4x4f worldToLocal;
        space->GetWorldToLocalMatrix(worldToLocal);
        const Vector3f local = worldToLocal.MultiplyVector3(offset);
        m_Position = Vector2f(m_Position.x + local.x, m_Position.y + local.y);
    }
    Apply();
}

void RectTransform::FitToSprite()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    Component* spriteRenderer = gameObject->QueryComponentDerived(kSpriteRendererClassID);
    if (spriteRenderer == nullptr)
        return;
    RectTransformSprite sprite;
    const RectTransformSpriteHooks& spriteHooks = RectTransformSpriteLink::Current();
    if (spriteHooks.spriteOf == nullptr || !spriteHooks.spriteOf(*spriteRenderer, sprite))
    {
        // Without a sprite the rectangle becomes one unit square, and the pivot is left alone.
        if (!(m_SizeDelta == Vector2f(1.0f, 1.0f)))
        {
            m_SizeDelta = Vector2f(1.0f, 1.0f);
            Apply();
        }
        return;
    }
    // Zero pixels per unit would divide by zero, so it counts as 1. A sprite of 200 by 100 pixels
    // at 100 per unit gives a size of 2 by 1.
    const float units = sprite.pixelsToUnits != 0.0f ? sprite.pixelsToUnits : 1.0f;
    const Vector2f size(sprite.rectSize.x / units, sprite.rectSize.y / units);
    if (!(size == m_SizeDelta))
    {
        m_SizeDelta = size;
        Apply();
    }
    if (size.x != 0.0f && size.y != 0.0f)
    {
        // Puts the pivot at the sprite's origin, as a fraction of the size from the lower edge of
        // its bounds: centre 0.5, extent 1 and size 2 give -(0.5 - 1) / 2 = 0.25. A zero size is
        // kept out above because of the division.
        const Vector2f pivot(-(sprite.boundsCenter.x - sprite.boundsExtents.x) / size.x,
                             -(sprite.boundsCenter.y - sprite.boundsExtents.y) / size.y);
        if (!(pivot == m_Pivot))
        {
            m_Pivot = pivot;
            Apply();
        }
    }
}

// Has to run while the old parent is still in place, since the rectangle may be computed here from
// the parent's.
void RectTransform::BeforeParentChange(Component* component, const Vector3f&, RectTransformParentChangeRecord& record)
{
    auto* self = static_cast<RectTransform*>(component);
    const Rectf& rect = self->GetRect();
    const ParentChangeSizes sizes{rect.width, rect.height};
    std::memcpy(record.bytes, &sizes, sizeof(sizes));
}

void RectTransform::AfterParentChange(Component* component, const Vector3f&,
                                      const RectTransformParentChangeRecord& record)
{
    auto* self = static_cast<RectTransform*>(component);
    ParentChangeSizes sizes;
    std::memcpy(&sizes, record.bytes, sizeof(sizes));
    // Without a parent rectangle the size delta takes the whole size. Under a parent 200 wide with
    // anchors 0 and 1, a kept width of 150 gives a delta of -50.
    Rectf parent(0, 0, 0, 0);
    if (RectTransform* parentRect = self->GetParentRectTransform())
        parent = parentRect->GetRect();
    // The same width and height under the new parent's rectangle...
    self->m_SizeDelta = Vector2f(sizes.width - parent.width * (self->m_AnchorMax.x - self->m_AnchorMin.x),
                                 sizes.height - parent.height * (self->m_AnchorMax.y - self->m_AnchorMin.y));
    // ...and the pivot point where the kept world placement put the Transform.
    if (Transform* transform = self->GetTransform())
    {
        const Vector3f& local = transform->GetLocalPosition();
        const Vector2f offset = self->PivotPointWithoutPosition();
        self->m_Position = Vector2f(local.x - offset.x, local.y - offset.y);
    }
    // Size and local position normally come out as they were, so Apply then finds no change and
    // sends no message.
    self->Apply();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(RectTransform)
