#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/serialize/MathTransfers.h"

#include <vector>

class GfxDevice;
class Light;

constexpr int kSHCoefficientCount = 27;
// Turns a constant ambient colour into the first (constant) spherical-
// harmonics coefficient of each channel: 2 sqrt(pi).
constexpr float kAmbientToSH = 3.5449078f;

// Second-order spherical harmonics, 9 coefficients of 3 channels each,
// channel-interleaved: coefficient k of channel c at 3k + c.
struct LightProbeCoefficients
{
    float sh[kSHCoefficientCount] = {};

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[kSHCoefficientCount] = {
            "sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
            "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
            "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
        for (int i = 0; i < kSHCoefficientCount; ++i)
            transfer.Transfer(sh[i], kNames[i]);
    }
};

// A 3×4 matrix held column by column; written row by row.
struct ProbeMatrix3x4
{
    float m[12] = {};
    float& Get(int row, int column) { return m[row + column * 3]; }
    float Get(int row, int column) const { return m[row + column * 3]; }

    static const char* GetTypeString() { return "Matrix3x4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[3][4] = {
            {"e00", "e01", "e02", "e03"}, {"e10", "e11", "e12", "e13"}, {"e20", "e21", "e22", "e23"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                transfer.Transfer(Get(r, c), kNames[r][c]);
    }
};

// One cell of the probes' tetrahedralisation. An outer cell (outside the
// hull) has a hull triangle in its first three corners and a negative fourth:
// -1 when its extrusion parameter solves a cubic, else a quadratic.
struct Tetrahedron
{
    int indices[4] = {0, 0, 0, 0};
    int neighbors[4] = {-1, -1, -1, -1};
    ProbeMatrix3x4 matrix;

    static const char* GetTypeString() { return "Tetrahedron"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
        static const char* const kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(indices[i], kIndexNames[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(neighbors[i], kNeighborNames[i]);
        transfer.Transfer(matrix, "matrix");
    }
};
static_assert(sizeof(Tetrahedron) == 80, "a tetrahedron is 8 ints and 12 floats");

// The weights of a position in a cell; an outer cell also yields its
// extrusion parameter t.
void GetBarycentricCoordinates(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& hullRays,
                               const Vector3f& p, const Tetrahedron& cell, float weights[4], float& t);
void GetBarycentricCoordinatesForOuterCell(const std::vector<Vector3f>& positions,
                                           const std::vector<Vector3f>& hullRays, const Vector3f& p,
                                           const Tetrahedron& cell, float weights[4], float& t);

// Baked light probes and their tetrahedralisation, interpolated at any
// position by walking from a remembered cell. Immutable after loading.
class LightProbes : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(LightProbes, NamedObject, 197, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    LightProbes(MemoryLabel label, ObjectCreationMode mode);
    ~LightProbes() override;
    static void ClassRegistrationStub();

    // Writes the coefficients at the position (zero when no cell serves it)
    // and updates *tetIndex, starting from *rememberedIndex when the given
    // index is out of range (rememberedIndex may be null; it is updated on
    // success).
    void GetInterpolatedLightProbe(const Vector3f& position, int* rememberedIndex, float coefficients[27],
                                   int& tetIndex, float weights[4], float& t) const;
    void FindTetrahedron(const Vector3f& position, int& tetIndex, float weights[4], float& t, int& steps) const;
    void InterpolateLightProbeCoefficients(const Tetrahedron& cell, const float weights[4],
                                           float coefficients[27]) const;
    int GetTetrahedronCount() const { return int(m_Tetrahedra.size()); }

    std::vector<Vector3f> m_BakedPositions;
    std::vector<LightProbeCoefficients> m_BakedCoefficients;
    std::vector<Tetrahedron> m_Tetrahedra;
    std::vector<Vector3f> m_HullRays;
};

template <class TransferFunction> void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BakedPositions, "bakedPositions", 1);
    transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
    transfer.Transfer(m_Tetrahedra, "tetrahedra", 1);
    transfer.Transfer(m_HullRays, "hullRays", 1);
}

// The light probes asset of the loaded level's lightmap settings, or null.
LightProbes* GetLightProbes();

// The basis functions Y0 .. Y8 at a unit direction.
void EvaluateSHBasis(const Vector3f& direction, float out[9]);

// Projects the light, as seen from the node's bounds, into the coefficients.
void AddLightToSH(const AABB& worldBounds, const AABB& localBounds, float inverseScale, const Light& light,
                  float coefficients[27], float weight);

// The seven vectors "nexil_SHAr" .. "nexil_SHC" from the coefficients.
void SetSHShaderConstants(const float coefficients[27], GfxDevice& device);
