#pragma once

#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/TaggedReference.h"

#include <cstdint>
#include <vector>

class MessageIdentifier;
struct MessageData;
struct PointLanes;

// Classification of a scale: the bits kUniformScaleTransform (0x01) and
// kNonUniformScaleTransform (0x02) of the matrix kinds, plus mirroring. Values
// for one transform: 0, 1, 2, 6.
using TransformScaleType = uint8_t;
constexpr uint8_t kOddNegativeScaleTransform = 0x04;

// What a change touched; children always receive at least kPositionChanged.
enum TransformChangeMask : int
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kParentingChanged = 0x20,
    kPositionAndRotationChanged = kPositionChanged | kRotationChanged,
    kAllLocalChanged = kPositionChanged | kRotationChanged | kScaleChanged,
    kAllChanged = kAllLocalChanged | kParentingChanged,
};

// Flags of Transform::SetParent.
enum SetParentFlags : int
{
    kSetParentDefault = 0,
    // The world position, rotation and scale stay where they were.
    kSetParentKeepWorldPlacement = 0x01,
    // Only the link changes: no placement restore, no message.
    kSetParentLinkOnly = 0x08,
};

// The supported-message bit of "OnTransformChanged".
constexpr uint32_t kTransformChangedMessageBit = 8;

// A game object's place in the scene: local position, rotation and scale
// relative to the father, and the ordered children. Main thread only.
class Transform : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Transform, Component, 4, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    using Children = dynamic_array<TaggedReference<Transform>>;

    Transform(MemoryLabel label, ObjectCreationMode mode);
    ~Transform() override;

    void AwakeAfterLoad(int awakeMode) override;
    // AwakeAfterLoad for a transform of a hierarchy that a clone has just made
    // whole and wakes all at once, when nobody listens to transform changes:
    // its father links form a tree (no loop to break), every transform below it
    // is marked by its own awake in the same pass, and a notification would
    // reach nobody. So it marks this transform alone.
    void AwakeAfterLoadInWokenTogetherTree(int awakeMode);
    void CheckConsistency() override;
    void Reset() override;
    uint32_t ListHandledMessages() override;
    void HandledMessagesChanged(uint32_t mask) override;

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    // Where animation writes the local values directly; the writer then sends
    // the transform-changed message (and recalculates the scale type after a scale).
    Quaternionf* GetLocalRotationForWriting() { return &m_LocalRotation; }
    Vector3f* GetLocalPositionForWriting() { return &m_LocalPosition; }
    Vector3f* GetLocalScaleForWriting() { return &m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    TransformScaleType GetLocalScaleType() const { return m_LocalScaleType; }
    void RecalculateScaleType();

    // World queries, each walking the father chain.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    TransformScaleType GetPositionRotationAndScaleType(Vector3f& position, Quaternionf& rotation) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    // TransformPoint of each of count points in place, bit for bit, with one
    // walk of the father chain for each four points, taken side by side.
    void TransformPoints(Vector3f* points, int count) const;
    // TransformPoint of each lane's point in place, bit for bit, in one walk.
    void TransformPointLanes(PointLanes& points) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScale() const;
    Vector3f GetLossyScale() const;
    // GetLossyScale of a transform without a father from its local rotation and
    // scale, bit for bit, for work that may not read the transform itself.
    static Vector3f RootLossyScale(const Quaternionf& rotation, const Vector3f& scale);

    // World matrices.
    TransformScaleType GetLocalToWorldMatrix(Matrix4x4f& out);
    Matrix4x4f GetLocalToWorldMatrix();
    // The cached world matrix while it stands (its scale type in type), else
    // null: GetLocalToWorldMatrix then works it out. For passes over many
    // transforms, which read it in place.
    const Matrix4x4f* GetCachedLocalToWorldMatrix(TransformScaleType& type) const
    {
        if (m_CacheValid == 0)
            return nullptr;
        type = TransformScaleType(m_CachedWorldScaleType);
        return &m_CachedWorldMatrix;
    }
    TransformScaleType GetLocalToWorldMatrixAndScaleType(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix,
                                                         float& uniformScale) const;
    void GetWorldToLocalMatrix(Matrix4x4f& out) const;
    // The same with the father's world-to-local matrix given (null for a
    // root), for callers that take many children of one father at once.
    void GetWorldToLocalMatrixBelow(const Matrix4x4f* fatherWorldToLocal, Matrix4x4f& out) const;
    void GetLocalToWorldMatrixNoScale(Matrix4x4f& out) const;
    void GetWorldToLocalMatrixNoScale(Matrix4x4f& out) const;
    TransformScaleType GetWorldScaleMatrixFast(Matrix4x4f& out);
    bool IsWorldMatrixCached() const { return m_CacheValid != 0; }
    // Asks for the lines GetCachedLocalToWorldMatrix reads, ahead of a pass
    // that will read them: transforms lie scattered among other objects, so
    // no hardware prefetcher sees them coming.
    void PrefetchCachedWorldMatrix() const
    {
        __builtin_prefetch(&m_CachedWorldMatrix);
        __builtin_prefetch(&m_CacheValid);
    }

    // Where a transform keeps what a script's position write touches, in
    // bytes from its address as an Object. The bindings read and write a
    // root's position there without a call: the father link's word is zero
    // exactly when there is no father and none waits to be resolved. A write
    // to a root nobody listens to and without children then marks the two
    // flags as SendTransformChanged does; any other write enters the engine.
    struct PositionLayout
    {
        int localPositionOffset;
        int fatherOffset;
        int cacheValidOffset;   // a byte
        int hasChangedOffset;   // a byte
        int listenerFlagOffset; // a byte
        int childCountOffset;   // 32 bits
    };
    static PositionLayout GetPositionLayout();

    // World setters.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    void SetRotationForRigidbody(const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    void MovePointTo(const Vector3f& target, const Vector3f& localPoint);
    Vector3f GetPositionForMovePointTo(const Vector3f& target, const Vector3f& localPoint) const;
    void RotateAround(const Vector3f& worldAxis, float radians);
    void RotateAroundLocal(const Vector3f& axis, float radians);

    // Hierarchy.
    Transform* GetParent() const { return m_Father.Get(); }
    Transform* GetRoot();
    bool IsChildOf(const Transform& other) const;
    int GetDepth() const;
    int GetChildCount() const { return int(m_Children.size()); }
    // The caller checks the index.
    Transform* GetChild(int index) const { return m_Children[size_t(index)].Get(); }
    int GetSiblingIndex() const;
    bool SetParent(Transform* newFather, int flags = kSetParentKeepWorldPlacement);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    // Unlinks from the father's children without any notification.
    void RemoveFromParent();
    Transform* Find(const char* path);
    void BroadcastMessageInHierarchy(const MessageIdentifier& message, MessageData& data);
    // The raw links, for the loading repairs, cloning and tests: a caller that
    // changes them notes the change (NoteStructureChange).
    Children& GetChildrenInternal() { return m_Children; }
    TaggedReference<Transform>& GetFatherInternal() { return m_Father; }

    // Change notification. A transform nobody listens to, with no children,
    // and a change that moves no parent link, only marks itself: that much is
    // inline, since scripts move such transforms every frame. The managed
    // position setter marks a root so itself (see PositionLayout).
    void SendTransformChanged(int mask)
    {
        m_CacheValid = 0;
        m_HasChanged = 1;
        if (m_ListenerFlag != 0 || (mask & kParentingChanged) != 0 || !m_Children.empty())
            NotifyTransformChanged(mask);
    }
    // Marks this transform and the descendants that name their father as
    // changed. True when a change notification over the subtree would do more
    // than these marks: a transform there has a listener, or lists a child
    // that does not name it as its father.
    bool MarkHierarchyChanged();
    void BreakFatherLoop();
    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool changed) { m_HasChanged = changed ? 1 : 0; }
    // For a writer of many transforms' local values that marks each one as it
    // writes it: the marks a change notification sets on this transform
    // alone. The writer answers for the rest a notification would do (a
    // listener's message, the children it does not write itself).
    void MarkChangedByWriter() { MarkChangedAlone(); }
    bool HasTransformChangedListener() const { return m_ListenerFlag != 0; }

    // The values an in-memory copy of Transfer carries (local rotation,
    // position and scale, then the scale type recalculated), taken from source
    // directly for a clone; no message is sent. Keep in step with Transfer.
    void CopyInMemoryValuesFrom(const Transform& source);

private:
    // The listeners, the activation after a new parent link, then the children.
    void NotifyTransformChanged(int mask);
    // The marks of MarkHierarchyChanged on this transform alone; true when it has a listener.
    bool MarkChangedAlone()
    {
        m_CacheValid = 0;
        m_HasChanged = 1;
        return m_ListenerFlag != 0;
    }
    Matrix4x4f CalculateLocalMatrix() const;
    // For the base of a chain longer than the fixed walk.
    void CalculateWorldMatrixIterative(Matrix4x4f& out, uint8_t& type) const;
    Quaternionf GetParentRotation() const;

    Quaternionf m_LocalRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3f m_LocalPosition{0.0f, 0.0f, 0.0f};
    Vector3f m_LocalScale{0.0f, 0.0f, 0.0f};
    // Valid only while m_CacheValid is 1.
    Matrix4x4f m_CachedWorldMatrix;
    uint8_t m_CachedWorldScaleType = 0;
    uint8_t m_CacheValid = 0;
    uint8_t m_HasChanged = 0;
    uint8_t m_LocalScaleType = 0;
    // kTransformChangedMessageBit when a component handles "OnTransformChanged".
    uint8_t m_ListenerFlag = 0;
    Children m_Children;
    TaggedReference<Transform> m_Father;
};

// The combined scale type of a father's combined type and one more link: the
// types are ORed, the mirroring bit is their parity, and a non-uniform link
// makes the chain non-uniform.
uint8_t CombineWorldScaleType(uint8_t parentCombined, uint8_t localType);

// The transform at the path among the active game objects ("/Root/Child" searches roots only).
Transform* FindGameObjectByPath(const char* path);

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    // Value nodes carry these meta flags.
    constexpr int kValueMetaFlags = 2048;
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kValueMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kValueMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kValueMetaFlags);
    if constexpr (TransferFunction::IsReading())
        RecalculateScaleType();
    if ((transfer.GetFlags() & kSerializeForInMemoryCopy) != 0)
        return;

    std::vector<PPtr<Transform>> children(m_Children.size());
    for (size_t i = 0; i < m_Children.size(); ++i)
        children[i].SetInstanceID(m_Children[i].GetInstanceID());
    transfer.Transfer(children, "m_Children", kStrongReferenceMetaFlags);
    PPtr<Transform> father(m_Father.GetInstanceID());
    transfer.Transfer(father, "m_Father", kWeakReferenceMetaFlags);

    if constexpr (TransferFunction::IsReading())
    {
        m_Children.clear();
        m_Children.resize_initialized(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            m_Children[i].SetInstanceID(children[i].GetInstanceID());
        m_Father.SetInstanceID(father.GetInstanceID());
        NoteStructureChange();
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        for (size_t i = 0; i < m_Children.size() && i < children.size(); ++i)
            if (children[i].GetInstanceID() != m_Children[i].GetInstanceID())
                m_Children[i].SetInstanceID(children[i].GetInstanceID());
        if (father.GetInstanceID() != m_Father.GetInstanceID())
            m_Father.SetInstanceID(father.GetInstanceID());
        NoteStructureChange();
    }
}
