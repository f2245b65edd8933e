#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
class GameObject;
class Rigidbody2D;
struct SpriteData;

// What the 2D colliders ask of the game object's renderers, which live above
// physics: the player fills it. Null entries answer that there is none.
struct Collider2DHooks
{
    // The local box of the game object's mesh (centre and half extents);
    // false without one.
    bool (*localBounds)(GameObject& gameObject, Vector3f& centre, Vector3f& extents) = nullptr;
    // The sprite the game object's sprite renderer draws; false without one.
    bool (*rendererSprite)(GameObject& gameObject, SpriteData& sprite) = nullptr;
};
// The 2D colliders' link to it (ServiceLink.h), made by the player's physics module.
using Collider2DLink = ServiceLink<Collider2DHooks>;

inline const Collider2DHooks& GetCollider2DHooks()
{
    return Collider2DLink::Current();
}

// The contact bookkeeping's states a collider passes when its fixtures go
// (see CollisionListener2D): 4 when they are made again at once, 0 otherwise.
constexpr int kContact2DDropped = 0;
constexpr int kContact2DRecreated = 4;

// The base of the 2D colliders: the shape of its game object in the 2D world,
// as fixtures on the body of the nearest Rigidbody2D (on the game object or
// an ancestor) or else on the module's ground body. Fixture geometry is in
// that body's frame, the collider's world scale included, so any move of the
// collider relative to its body makes the fixtures again; they are never
// moved in place. Every fixture's user data is the collider. Fixtures exist
// only while the game object is active and the collider enabled.
class Collider2D : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kMinSize = 0.0001f;
    static constexpr float kMaxSize = 1000000.0f;
    // Box2D's skin around polygons and edges.
    static constexpr float kPolygonRadius = 0.01f;

    Collider2D(MemoryLabel label, ObjectCreationMode mode);
    ~Collider2D() override;

    // Registers the Transform-change and layer-change handlers.
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Builds the kind's shapes and hands them to CreateFixtures, passing over
    // the body of `ignore`.
    virtual void CreateShape(const Rigidbody2D* ignore) = 0;

    // Inactive: the fixtures go. Otherwise they go (keeping the contacts when
    // asked and the collider is enabled) and, when enabled, come again.
    void Recreate(bool keepContacts, const Rigidbody2D* ignore);
    void DestroyFixtures(bool keepContacts);
    // The body for the fixtures and the matrix from the collider's local
    // space into that body's frame; null when the matrix is not finite.
    b2Body* FindAttachedBody(const Rigidbody2D* ignore, Matrix4x4f& toBody) const;
    // Fixtures of the shapes on the body (one shape when shapes has one), with
    // the material's friction and bounce, density 1, and sensors for a trigger.
    void CreateFixtures(b2Body& body, const b2Shape* const* shapes, size_t count);
    // The body of the first fixture when it is not static; else null.
    Rigidbody2D* GetAttachedRigidbody() const;
    // Whether a fixture contains the world point; false while inactive.
    bool OverlapPoint(const Vector2f& point) const;
    void TransformChanged(int mask);
    void LayersChanged();

    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    PPtr<PhysicsMaterial2D> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<PhysicsMaterial2D> material);
    // Friction and bounce of the fixtures: the material's, else the
    // settings' default material's, else 0.4 and 0.
    void GetSurface(float& friction, float& restitution) const;
    bool IsActiveAndEnabled() const;

    // A point of the collider's space in its body's frame (z taken as 0).
    static Vector2f ToBody(const Matrix4x4f& toBody, const Vector2f& point);

protected:
    // The local box of the game object's mesh (centre and half extents), for
    // the creation defaults; false without one.
    bool GetLocalBounds(Vector3f& centre, Vector3f& extents) const;

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;

private:
    std::vector<b2Fixture*> m_Fixtures;
};

// Whether Box2D takes the points as a convex polygon: 3 to 8 points that,
// welded at 0.05 and wrapped in their hull, give edges of some length and an
// area above Box2D's tolerance.
bool IsValidPolygon(const Vector2f* points, int count);

template <class TransferFunction> void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_IsTrigger, "m_IsTrigger");
        transfer.Align();
    }
}
