#pragma once

#include <cstddef>
#include <cstdint>

// The procedural texture kit as the engine calls it: a linker that combines
// the compiled graphs of packages into linked data, and handles that generate
// images from linked data. The kit itself is not part of this program; a
// platform that has it installs an implementation, and without one every
// linking fails ("Failed to initialize substance linker") and nothing is
// generated. Each call returns 0 for success unless said otherwise.
struct SubstanceLinkerContext;
struct SubstanceLinkerHandle;
struct SubstanceKitHandle;
struct SubstanceOutputImage;

// Called by the linker when it renames an identifier of a pushed package:
// kind 0 an output identifier, 1 an input identifier.
using SubstanceIdChangeCallback = void (*)(void* kitArgument, std::uint32_t kind, std::uint32_t oldID,
                                           std::uint32_t newID);

// One byte position of a shuffled output: which output and channel feeds it,
// and the range the channel is mapped through (used when rangesUsed is 1).
struct SubstanceChannelSource
{
    std::uint32_t outputID = 0;
    std::int32_t channel = 0;
    float rangeFirst = 0.0f;
    float rangeSecond = 0.0f;
};

struct SubstanceOutputDescription
{
    SubstanceChannelSource positions[4];
    std::int32_t rangesUsed = 0;
};

// The first word of an input description is the input's identifier.
struct SubstanceInputDesc
{
    std::uint32_t identifier = 0;
};

class SubstanceKit
{
public:
    virtual ~SubstanceKit() = default;

    virtual int CreateLinkerContext(SubstanceLinkerContext** context, int version, int platform) = 0;
    virtual int RegisterIdChangeCallback(SubstanceLinkerContext* context, int kind,
                                         SubstanceIdChangeCallback callback) = 0;
    virtual int CreateLinkerHandle(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context) = 0;
    // Each push adds one more instance of the package's graphs to the link.
    virtual int PushAssemblyMemory(SubstanceLinkerHandle* handle, const void* data, std::uint32_t size) = 0;
    virtual int ShuffleOutput(SubstanceLinkerHandle* handle, std::uint32_t* newOutputID, int pixelFormat, int mipmaps,
                              int mode, const SubstanceOutputDescription& description) = 0;
    // mode 2 with identifier 0 deselects every output; mode 1 selects one.
    virtual int SelectOutputs(SubstanceLinkerHandle* handle, int mode, std::uint32_t outputID) = 0;
    virtual int FixInputValue(SubstanceLinkerHandle* handle, std::uint32_t inputID, const std::int32_t values[4]) = 0;
    // The data stays valid until the handle is released.
    virtual int Link(SubstanceLinkerHandle* handle, const void** data, std::size_t* size) = 0;
    virtual int ReleaseLinkerHandle(SubstanceLinkerHandle* handle) = 0;
    virtual int ReleaseLinkerContext(SubstanceLinkerContext* context) = 0;

    // A size of 0 means the data's own recorded size.
    virtual int HandleInit(SubstanceKitHandle** handle, void* kitContext, const void* data, std::size_t size) = 0;
    virtual int ReleaseHandle(SubstanceKitHandle* handle) = 0;
    // Non-zero for an index past the last input.
    virtual int GetInputDesc(SubstanceKitHandle* handle, std::uint32_t index, SubstanceInputDesc* description) = 0;
    // Generates one output of the linked data in the texture format: every
    // mip level, the pixels allocated under the "Substance" label (the
    // engine frees them once uploaded).
    virtual int RenderOutput(SubstanceKitHandle* handle, std::uint32_t outputID, int textureFormat,
                             SubstanceOutputImage* image) = 0;
};

// Null (the default) when the platform has no kit.
SubstanceKit* GetSubstanceKit();
void SetSubstanceKit(SubstanceKit* kit);
