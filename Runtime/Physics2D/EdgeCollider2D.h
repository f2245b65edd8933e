#pragma once

#include "Runtime/Physics2D/Collider2D.h"

#include <vector>

// An open line through m_Points. Box2D's chains collide on one side only, so
// the line is made of one two-sided edge fixture per segment; points closer
// than Box2D's tolerance to the one before are left out.
class EdgeCollider2D : public Collider2D
{
    NEXIL_DECLARE_OBJECT_CLASS(EdgeCollider2D, Collider2D, 68, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode);
    ~EdgeCollider2D() override;

    void Reset() override;
    // A level line across the game object's mesh when it has one.
    void ResetToCreationDefaults() override;
    void CreateShape(const Rigidbody2D* ignore) override;

    // False, changing nothing, for fewer than 2 points.
    bool SetPoints(const Vector2f* points, size_t count);
    const std::vector<Vector2f>& GetPoints() const { return m_Points; }

private:
    std::vector<Vector2f> m_Points;
};

template <class TransferFunction> void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_Points, "m_Points");
}
