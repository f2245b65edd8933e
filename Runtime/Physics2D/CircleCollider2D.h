#pragma once

#include "Runtime/Physics2D/Collider2D.h"

// One circle of m_Radius around m_Center, its radius grown by the larger of
// the Transform's scales in x and y.
class CircleCollider2D : public Collider2D
{
    NEXIL_DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    CircleCollider2D(MemoryLabel label, ObjectCreationMode mode);
    ~CircleCollider2D() override;

    void CheckConsistency() override;
    void Reset() override;
    // Fits the circle around the game object's mesh when it has one.
    void ResetToCreationDefaults() override;
    void CreateShape(const Rigidbody2D* ignore) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

private:
    float m_Radius = 0.5f;
    Vector2f m_Center = Vector2f(0.0f, 0.0f);
};

template <class TransferFunction> void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Center, "m_Center");
    }
}
