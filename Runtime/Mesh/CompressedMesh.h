#pragma once

#include "Runtime/Mesh/PackedBitVector.h"

class Mesh;

// A mesh quantised for storage: what a mesh with a nonzero compression level
// stores in place of its vertex data, index buffer and bone influences.
class CompressedMesh
{
public:
    PackedBitVectorFloat m_Vertices;
    PackedBitVectorFloat m_UV;
    PackedBitVectorFloat m_BindPoses;
    PackedBitVectorFloat m_Normals;
    PackedBitVectorFloat m_Tangents;
    PackedBitVector m_Weights;
    PackedBitVector m_NormalSigns;
    PackedBitVector m_TangentSigns;
    PackedBitVector m_BoneIndices;
    PackedBitVector m_Triangles;
    PackedBitVector m_Colors;

    // Fills this (zeroed) record from the mesh at level 1, 2 or 3; other
    // levels use level 3's bit counts.
    void Compress(Mesh& mesh, int level);
    // Rebuilds the mesh's index buffer, vertex data, bind poses and bone
    // influences. A record whose counts do not fit together (the vertex count
    // of the positions, the other channels, signs, weights and indices, and
    // each vector's bits against its data) is refused: one error is logged,
    // the mesh is left without vertices and indices, and false is returned.
    bool Decompress(Mesh& mesh) const;
    // The counts check on its own.
    bool IsConsistent() const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
