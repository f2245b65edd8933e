#pragma once

#include "Runtime/Geometry/Polygon2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/serialize/SerializeTraits.h"

// The union of closed paths, cut into convex pieces of at most eight
// corners, one fixture each.
class PolygonColliderBase2D : public Collider2D
{
    NEXIL_DECLARE_OBJECT_CLASS(PolygonColliderBase2D, Collider2D, 69, true)

public:
    PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode);
    ~PolygonColliderBase2D() override;

    void CreateShape(const Rigidbody2D* ignore) override;
    virtual const Polygon2D& GetPaths() const = 0;
};

// The paths of its m_Poly; a new one holds Polygon2D's default square, Reset
// makes a regular pentagon of radius 1.
class PolygonCollider2D : public PolygonColliderBase2D
{
    NEXIL_DECLARE_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D, 60, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode);
    ~PolygonCollider2D() override;

    void Reset() override;
    // A pentagon around the game object's mesh when it has one.
    void ResetToCreationDefaults() override;
    const Polygon2D& GetPaths() const override { return m_Poly; }

    // Replaces the paths and makes the fixtures again.
    void SetPaths(const std::vector<std::vector<Vector2f>>& paths);
    // The regular pentagon with radii (rx, ry) around the centre.
    void SetPentagon(const Vector2f& centre, float rx, float ry);

private:
    Polygon2D m_Poly;
};

// The paths' stored form: "m_Paths", a vector of paths, each a vector of points.
template <> struct SerializeTraits<Polygon2D>
{
    static const char* GetTypeString(const Polygon2D*) { return "Polygon2D"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction> static void Transfer(Polygon2D& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.GetPaths(), "m_Paths");
    }
};

template <class TransferFunction> void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_Poly, "m_Poly");
}
