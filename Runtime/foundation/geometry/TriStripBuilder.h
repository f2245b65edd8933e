#pragma once

#include <cstdint>
#include <memory>

// The mesh code's strip builder, as the strip wrapper drives it. The mesh
// code derives the real builder from this class and registers a factory; until
// then no builder exists and stripifying fails.
class TriStripBuilder
{
public:
    struct Input
    {
        int faceCount = 0;
        const std::uint32_t* indices32 = nullptr;
        // Taken instead of indices32 when set.
        const std::uint16_t* indices16 = nullptr;
    };

    // Owned by the builder until Destroy.
    struct Result
    {
        int stripCount = 0;
        const int* stripLengths = nullptr;
        const std::uint32_t* indices = nullptr;
    };

    virtual ~TriStripBuilder() = default;

    // Sets the builder empty.
    virtual void Init() = 0;
    // Builds the face adjacency; false when memory runs out.
    virtual bool SetInput(const Input& input) = 0;
    // Builds strips over all faces and joins them into one; on success the
    // result holds exactly one strip. False when memory runs out or no input
    // was set.
    virtual bool Build(Result& result) = 0;
    // Frees everything the builder owns, the result's storage included.
    virtual void Destroy() = 0;
};

using TriStripBuilderFactory = std::unique_ptr<TriStripBuilder> (*)();

// Registered by the mesh code at start-up, before any stripifying; null
// removes the builder.
void SetTriStripBuilderFactory(TriStripBuilderFactory factory);
// A fresh builder, or null while no factory is registered.
std::unique_ptr<TriStripBuilder> CreateTriStripBuilder();
