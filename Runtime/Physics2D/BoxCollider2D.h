#pragma once

#include "Runtime/Physics2D/Collider2D.h"

// One quadrilateral of m_Size around m_Center, its corners through the
// collider's matrix into its body's frame (a box turned against its body is
// a diamond there). A box Box2D would refuse makes no fixture.
class BoxCollider2D : public Collider2D
{
    NEXIL_DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    BoxCollider2D(MemoryLabel label, ObjectCreationMode mode);
    ~BoxCollider2D() override;

    void CheckConsistency() override;
    void Reset() override;
    // Fits the box around the game object's mesh when it has one.
    void ResetToCreationDefaults() override;
    void CreateShape(const Rigidbody2D* ignore) override;

    const Vector2f& GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

private:
    Vector2f m_Size = Vector2f(1.0f, 1.0f);
    Vector2f m_Center = Vector2f(0.0f, 0.0f);
};

template <class TransferFunction> void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_Center, "m_Center");
    }
}
