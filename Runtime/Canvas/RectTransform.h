#pragma once

#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/serialize/MathTransfers.h"

class Transform;

// What a sprite renderer on a rect transform's object shows, for the fit to
// the sprite: its rectangle in pixels, pixels per unit and bounds.
struct RectTransformSprite
{
    Vector2f rectSize{0, 0};
    float pixelsToUnits = 1.0f;
    Vector3f boundsCenter{0, 0, 0};
    Vector3f boundsExtents{0, 0, 0};
};

// How the rect transform reads a sprite renderer it finds on its object.
// Null: the renderer shows no sprite.
struct RectTransformSpriteHooks
{
    // True, with the sprite filled in, when the renderer shows one.
    bool (*spriteOf)(Component& spriteRenderer, RectTransformSprite& sprite) = nullptr;
};
// The rect transforms' link to it (ServiceLink.h); only tests make one so far.
// Main thread only.
using RectTransformSpriteLink = ServiceLink<RectTransformSpriteHooks>;

// A rectangle inside the parent's rectangle: anchors place its corners as
// fractions of the parent's rectangle, the anchored position and size delta
// move and grow it, and the pivot is the point the object's Transform sits
// on. It keeps the Transform's local x and y at the pivot point and its own
// rectangle (relative to the pivot) cached, and passes changes down to the
// rect transforms below it.
class RectTransform : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(RectTransform, Component, 224, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    enum ChangeBits : int
    {
        kLocalPositionChanged = 1,
        kRectChanged = 2,
    };
    // The class ID of the sprite renderer the fit to a sprite looks for.

    RectTransform(MemoryLabel label, ObjectCreationMode mode);
    ~RectTransform() override;

    static void ClassRegistrationStub();
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    // A new component sizes itself after a sprite renderer on its object.
    void ResetToCreationDefaults() override;
    void AwakeAfterLoad(int awakeMode) override;
    void Deactivate(int operation) override;

    // The cached rectangle, computed first while it is still all zero.
    const Rectf& GetRect();
    // The rectangle in the parent's space.
    Rectf ComputeRect();
    // Brings the Transform and the rect transforms below in line.
    void Apply();
    // Grows the size delta to the rectangle's size and moves the anchored
    // position to the world point, then applies.
    void MoveToRect(const Vector3f& worldPoint, const Rectf& rect);
    // Sizes the rectangle after a sprite renderer on the same object.
    void FitToSprite();

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_Position; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each setter applies when the value changes.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // One update of this component alone: the change bits.
    int UpdateSelf();

    // The scene's parent change keeps the world placement: the rectangle's
    // corner in world space is kept before, and the anchored position moved so
    // that it stays there after.
    static void BeforeParentChange(Component* rectTransform, const Vector3f& worldPosition,
                                   struct RectTransformParentChangeRecord& record);
    static void AfterParentChange(Component* rectTransform, const Vector3f& worldPosition,
                                  const struct RectTransformParentChangeRecord& record);

private:
    Transform* GetTransform() const;
    // The parent's rect transform, or null.
    RectTransform* GetParentRectTransform() const;
    // The pivot point the rectangle puts the local position at with an
    // anchored position of zero.
    Vector2f PivotPointWithoutPosition();

    Rectf m_CachedRect{0, 0, 0, 0};
    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_Position{0.0f, 0.0f};
    Vector2f m_SizeDelta{100.0f, 100.0f};
    Vector2f m_Pivot{0.5f, 0.5f};
};

template <class TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_Position, "m_Position");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}
