/*
 * Runs one skinning job and releases the memory that travels with it. SkinMeshJob hands the info
 * to its own deform function or to a kernel chosen from its bone count and channels; it does not
 * free anything, so FreeSkinMeshInfo has to follow as a separate step.
 */
#include "Runtime/foundation/skinning/SkinMeshInfo.h"

#include <cstddef>

void FreeSkinMeshInfo(SkinMeshInfo& info)
{
    if (info.release != nullptr && info.ownedData != nullptr)
        info.release(info.ownedData);
    info.ownedData = nullptr;
    info.release = nullptr;
}

void* SkinMeshJob(void* data)
{
    SkinMeshInfo& info = *static_cast<SkinMeshInfo*>(data);
    if (info.deform != nullptr)
    {
        if (info.outVertices != nullptr)
            info.deform(info);
        return nullptr;
    }
    // Channel set 0 gives no flags, 1 gives normals and 2 gives both, so this call never asks for
    // tangents without normals.
    const SkinVerticesKernel::Function kernel = SkinVerticesKernel::Select(
        info.bonesPerVertex, info.channelSet != kSkinPosition, info.channelSet == kSkinPositionNormalTangent);
    if (kernel == nullptr || info.vertexCount <= 0 || info.inVertices == nullptr || info.outVertices == nullptr ||
        info.influences == nullptr || info.palette == nullptr)
        return nullptr;
    const std::uint8_t* end = info.inVertices + static_cast<std::size_t>(info.vertexCount) * SkinStreamStride(info.channelSet);
    kernel(info.palette, info.inVertices, end, info.influences, static_cast<std::uint8_t*>(info.outVertices));
    return nullptr;
}
