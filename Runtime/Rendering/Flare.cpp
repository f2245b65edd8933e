/*
 * Registers the flare class and its serialization, and works out the half-texel inset that flare
 * drawing takes off the image edges.
 */
#include "Runtime/Rendering/Flare.h"

#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/TransferFunctions.h"

Flare::Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Flare::~Flare() = default;

void Flare::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Flare::RegisterClass, nullptr, nullptr, nullptr);
}

void Flare::GetHalfTexelSize(float& x, float& y)
{
    // Testing X alone is enough, because both values are filled in together.
    if (m_HalfTexelX == -1.0f)
    {
        const Texture* texture = m_FlareTexture;
        m_HalfTexelX = texture != nullptr ? texture->GetTexelSizeX() * 0.5f : 0.0f;
        m_HalfTexelY = texture != nullptr ? texture->GetTexelSizeY() * 0.5f : 0.0f;
    }
    x = m_HalfTexelX;
    y = m_HalfTexelY;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Flare)
