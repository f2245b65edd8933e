#pragma once

#include "Runtime/foundation/skinning/SkinVerticesKernel.h"

#include <cstdint>

class Matrix4x4f;

// One CPU skinning job: the source skin stream (tightly packed in the
// channel set's layout), one influence record per vertex of the bone count's
// kind, the bone palette (16-byte aligned) and where the skinned vertices go
// (a stream of the source's layout). The device copies the info by value and
// may point outVertices at a mapped vertex stream before the job runs.
struct SkinMeshInfo
{
    const std::uint8_t* inVertices = nullptr;
    void* outVertices = nullptr;
    int vertexCount = 0;
    int channelSet = kSkinPosition;
    // 1, 2 or 4.
    int bonesPerVertex = 4;
    const void* influences = nullptr;
    const Matrix4x4f* palette = nullptr;
    // Memory the info owns (a copied palette, say), handed to release when
    // the job is done or dropped.
    void* ownedData = nullptr;
    void (*release)(void* ownedData) = nullptr;
    // A job of its own instead of the kernels: given, it runs on the info
    // (its owned data and where the output points) and the fields above the
    // output are not read.
    void (*deform)(const SkinMeshInfo& info) = nullptr;
};

// Releases what the info owns (once: the fields are cleared).
void FreeSkinMeshInfo(SkinMeshInfo& info);

// The job function of the scheduler: its data is a SkinMeshInfo. Runs the
// info's own job when it has one; otherwise skins the info's vertices with
// the kernel of its bone count and channels, and an info the kernels have no
// member for (or without vertices) writes nothing.
void* SkinMeshJob(void* info);
