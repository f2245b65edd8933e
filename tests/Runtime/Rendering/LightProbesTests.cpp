#include "Runtime/Rendering/LightProbes.h"
#include "tests/Runtime/Rendering/LightingTestFixture.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"

#include <gtest/gtest.h>

namespace
{
// One inner tetrahedron on the probes (1,0,0), (0,1,0), (0,0,1) and the
// origin (corner 3), so the weights of (x, y, z) are (x, y, z, 1 - x - y - z);
// probe i holds the value i + 1 in every coefficient.
class LightProbesTests : public LightingFixture
{
protected:
    LightProbes* MakeUnitTetrahedron()
    {
        LightProbes* probes = NewObject<LightProbes>();
        probes->m_BakedPositions = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0, 0, 0)};
        probes->m_HullRays.assign(4, Vector3f(0, 0, 0));
        probes->m_BakedCoefficients.resize(4);
        for (int i = 0; i < 4; ++i)
            for (float& c : probes->m_BakedCoefficients[size_t(i)].sh)
                c = float(i + 1);
        Tetrahedron cell;
        for (int i = 0; i < 4; ++i)
            cell.indices[i] = i;
        cell.matrix.Get(0, 0) = cell.matrix.Get(1, 1) = cell.matrix.Get(2, 2) = 1.0f;
        probes->m_Tetrahedra = {cell};
        return probes;
    }
};
} // namespace

TEST_F(LightProbesTests, NoTetrahedra_GivesZeros)
{
    LightProbes* probes = NewObject<LightProbes>();
    float sh[27];
    float weights[4] = {1, 1, 1, 1};
    float t = 0;
    int index = 3;
    probes->GetInterpolatedLightProbe(Vector3f(1, 2, 3), nullptr, sh, index, weights, t);
    EXPECT_EQ(index, -1);
    for (float w : weights)
        EXPECT_EQ(w, 0.0f);
    for (float c : sh)
        EXPECT_EQ(c, 0.0f);
}

TEST_F(LightProbesTests, Interpolation_WeighsTheCorners)
{
    LightProbes* probes = MakeUnitTetrahedron();
    struct Case
    {
        Vector3f p;
        float expected;
    };
    // On a probe exactly that probe's value; inside, the weighted sum.
    const Case cases[] = {{Vector3f(0, 1, 0), 2.0f}, {Vector3f(0, 0, 0), 4.0f},
                          {Vector3f(0.25f, 0.25f, 0.25f), 0.25f * (1 + 2 + 3) + 0.25f * 4}};
    for (const Case& c : cases)
    {
        float sh[27], weights[4], t = 0;
        int index = -1;
        int remembered = 0;
        probes->GetInterpolatedLightProbe(c.p, &remembered, sh, index, weights, t);
        EXPECT_EQ(index, 0);
        for (float v : sh)
            EXPECT_FLOAT_EQ(v, c.expected);
    }
}

TEST_F(LightProbesTests, Walk_StopsWhenItOscillates)
{
    // Two cells that send the walk to each other and contain nothing.
    LightProbes* probes = MakeUnitTetrahedron();
    Tetrahedron a = probes->m_Tetrahedra[0];
    for (int& n : a.neighbors)
        n = 1;
    Tetrahedron b = a;
    for (int& n : b.neighbors)
        n = 0;
    probes->m_Tetrahedra = {a, b, a, b};
    float weights[4], t = 0;
    int index = 0, steps = 0;
    probes->FindTetrahedron(Vector3f(5, 5, 5), index, weights, t, steps);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(index, 0);
    EXPECT_LT(weights[3], 0.0f);
}

TEST_F(LightProbesTests, OuterCell_ThreeWeightsSummingToOne)
{
    // The hull triangle (0,0,0), (1,0,0), (0,1,0) whose rays point straight
    // up; a zero matrix makes the quadratic's parameter t = 0.
    std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    std::vector<Vector3f> rays(3, Vector3f(0, 0, 1));
    Tetrahedron cell;
    cell.indices[0] = 0;
    cell.indices[1] = 1;
    cell.indices[2] = 2;
    cell.indices[3] = -2;
    float w[4], t = 0;
    GetBarycentricCoordinates(positions, rays, Vector3f(0.25f, 0.5f, 2.0f), cell, w, t);
    EXPECT_FLOAT_EQ(w[0], 0.25f);
    EXPECT_FLOAT_EQ(w[1], 0.25f);
    EXPECT_FLOAT_EQ(w[2], 0.5f);
    EXPECT_EQ(w[3], 0.0f);
    EXPECT_EQ(t, 0.0f);

    // Below the triangle the walk is sent inwards.
    GetBarycentricCoordinates(positions, rays, Vector3f(0.25f, 0.25f, -1.0f), cell, w, t);
    EXPECT_EQ(w[3], -1.0f);

    // The cubic t³ + a t² + b t + c with a = b = 0 and c = -8 has the root 2.
    cell.indices[3] = -1;
    cell.matrix.Get(2, 3) = -8.0f;
    GetBarycentricCoordinates(positions, rays, Vector3f(0.25f, 0.25f, 1.0f), cell, w, t);
    EXPECT_NEAR(t, 2.0f, 1e-6f);
    EXPECT_NEAR(w[0] + w[1] + w[2], 1.0f, 1e-6f);
}

TEST_F(LightProbesTests, PointLightAtTheCentre_GivesOnlyBandZero)
{
    Light* light = NewLight(Light::kPoint, Vector3f(3, 4, 5));
    light->m_Range = 10.0f;
    const AABB world(Vector3f(3, 4, 5), Vector3f(1, 1, 1));
    float sh[27] = {};
    AddLightToSH(world, world, 1.0f, *light, sh, 1.0f);
    EXPECT_GT(sh[0], 0.0f);
    // The zero direction leaves every direction-dependent term at 0; Y6
    // keeps its constant part, -0.946 / 3.
    for (int k = 1; k < 9; ++k)
    {
        if (k != 6)
        {
            EXPECT_EQ(sh[3 * k], 0.0f) << k;
        }
    }
    EXPECT_NEAR(sh[3 * 6] / sh[0], -0.946174681f * 0.333333343f / 0.282094806f, 1e-5f);

    // A directional light from +z adds to Y2 and Y6 but not to Y1 or Y3.
    Light* directional = NewLight(Light::kDirectional);
    float dir[27] = {};
    AddLightToSH(world, world, 1.0f, *directional, dir, 1.0f);
    EXPECT_NEAR(dir[3 * 1], 0.0f, 1e-6f);
    EXPECT_NEAR(dir[3 * 3], 0.0f, 1e-6f);
    EXPECT_LT(dir[3 * 2], 0.0f);
    EXPECT_NEAR(dir[0], 2.0f * 2.9567930f * 0.282094806f, 1e-5f);
}

TEST_F(LightProbesTests, ShaderConstants_FromCoefficients)
{
    RenderingTestDevice device;
    float sh[27] = {};
    sh[0] = 1.0f;        // L0 red
    sh[3 * 8 + 2] = 2.0f; // L8 blue
    SetSHShaderConstants(sh, device);
    const Vector4f* v = device.GetBuiltinParamValues().vectors;
    EXPECT_NEAR(v[56].w, 0.2820948f, 1e-6f);
    EXPECT_EQ(v[57].w, 0.0f);
    EXPECT_NEAR(v[62].z, 2.0f * 0.5f * std::sqrt(15.0f) / (8.0f * std::sqrt(3.14159265f)), 1e-6f);
    EXPECT_EQ(v[62].w, 1.0f);
}
