#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"

// A fixed stack of matrices for the script bindings' matrix pushes; the top is
// entry depth - 1.
struct MatrixStack
{
    static constexpr int kCapacity = 16;

    Matrix4x4f m_Matrices[kCapacity];
    int m_Depth = 0;

    // One entry, the identity.
    void Reset()
    {
        m_Depth = 1;
        m_Matrices[0].SetIdentity();
    }
};
