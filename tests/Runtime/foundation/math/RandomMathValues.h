#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cmath>
#include <random>

// Reproducible random inputs for the math tests: normal floats only, so that
// exact comparisons are not disturbed by denormal handling.
class RandomMathValues
{
public:
    explicit RandomMathValues(unsigned seed) : m_Engine(seed) {}

    float Float(float lo = -10.0f, float hi = 10.0f) { return std::uniform_real_distribution<float>(lo, hi)(m_Engine); }

    Vector3f Vector(float lo = -10.0f, float hi = 10.0f)
    {
        return Vector3f(Float(lo, hi), Float(lo, hi), Float(lo, hi));
    }

    Quaternionf Rotation()
    {
        for (;;)
        {
            Quaternionf q(Float(-1, 1), Float(-1, 1), Float(-1, 1), Float(-1, 1));
            const float length = std::sqrt(Dot(q, q));
            if (length > 0.1f)
                return q / length;
        }
    }

    Matrix4x4f Matrix(float lo = -10.0f, float hi = 10.0f)
    {
        Matrix4x4f m;
        for (float& e : m.m_Data)
            e = Float(lo, hi);
        return m;
    }

    // Random matrix made well conditioned by a heavy diagonal.
    Matrix4x4f InvertibleMatrix()
    {
        Matrix4x4f m = Matrix(-1.0f, 1.0f);
        for (int i = 0; i < 4; ++i)
            m.Get(i, i) += (i % 2 == 0 ? 6.0f : -6.0f);
        return m;
    }

    Matrix4x4f AffineMatrix()
    {
        Matrix4x4f m;
        m.SetTRS(Vector(), Rotation(), Vector(0.5f, 3.0f));
        return m;
    }

private:
    std::mt19937 m_Engine;
};
