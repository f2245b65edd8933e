#pragma once

#include "Runtime/ShaderLanguage/ShaderErrors.h"
#include "Runtime/ShaderLanguage/ThreadSharedObject.h"
#include "Runtime/graphics/device/ChannelAssigns.h"

#include <cstdint>
#include <vector>

class GpuProgram;
class GpuProgramParameters;
struct UsedPropertyNames;

namespace Prismal
{
struct ParserProgram;
struct ParserSubProgram;
class PropertySheet;

// Bit i is the keyword of index i (0-63); the low word holds keywords 0-31.
using ShaderKeywordSet = uint64_t;
// Never cached: it marks an empty bucket of the selection cache.
constexpr ShaderKeywordSet kAllShaderKeywords = ~ShaderKeywordSet(0);

inline ShaderKeywordSet MakeShaderKeywordSet(const uint32_t words[2])
{
    return static_cast<ShaderKeywordSet>(words[0]) | (static_cast<ShaderKeywordSet>(words[1]) << 32);
}

// One compiled variant of a program: the device's program for it, its
// parameter blocks and which vertex channels feed its inputs.
class SubProgram
{
public:
    static constexpr int kParamBlockCount = 4;

    // Asks the device for the program; the device's errors, when it has any,
    // replace the shader's error list (errors may be null). Every parameter
    // added notes its property in dependencies (may be null).
    SubProgram(const ParserSubProgram& parsed, ShaderErrors* errors, UsedPropertyNames* dependencies);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    // Block i of the four (the same block four times when they are shared).
    GpuProgramParameters* GetParams(int index) const { return m_Params[index]; }
    bool SharesParams() const { return m_SharedParams; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    ChannelAssigns& GetChannels() { return m_Channels; }
    // True when the device made a program that reports itself supported.
    bool IsGpuProgramSupported() const;

private:
    GpuProgramParameters* m_Params[kParamBlockCount] = {};
    bool m_SharedParams = true;
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
    // More textures than the device has units: the program cannot run here.
    bool m_ExceedsTextureUnits = false;
};

// The variants a pass has for one program type, and the choice among them by
// the keywords that are on. Shared by reference count.
class Program : public ThreadSharedObject
{
public:
    Program(int initialCapacity, int programType);
    ~Program() override;

    // Null is ignored. A variant whose program the device cannot run is
    // dropped (and marks the program) unless the device takes every program.
    void AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords);
    bool IsSupported() const { return (m_Offered || m_GpuProgramID != -1) && !m_HasUnsupported; }
    // The channels all kept variants read; refreshes UsesShadowKeywords first.
    uint32_t GetChannels();
    // The best variant for the keyword set (null when none), cached per set.
    SubProgram* GetMatchingSubProgram(ShaderKeywordSet keywords);
    // For a fragment program without a vertex program: the texture-coordinate
    // inputs of each variant's textures, by their properties' texture generation.
    void AddTextureChannels(ChannelAssigns& channels, const PropertySheet* sheet) const;

    // The program of a parsed program block: variants in the order their
    // keyword sets first appear, supported ones preferred per set.
    static Program* Build(const ParserProgram& parsed, int programType, int gpuProgramID, ShaderErrors* errors,
                          UsedPropertyNames* dependencies);

    int GetSubProgramCount() const { return static_cast<int>(m_SubPrograms.size()); }
    SubProgram* GetSubProgram(int index) const { return m_SubPrograms[index]; }
    ShaderKeywordSet GetKeywords(int index) const { return m_Keywords[index]; }
    int GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int id) { m_GpuProgramID = id; }
    int GetProgramType() const { return m_ProgramType; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }
    size_t GetCacheBucketCount() const { return m_Cache.size(); }
    size_t GetCacheEntryCount() const { return m_CacheCount; }

private:
    struct Bucket
    {
        ShaderKeywordSet keywords = kAllShaderKeywords;
        SubProgram* subProgram = nullptr;
    };

    SubProgram* FindBestMatch(ShaderKeywordSet keywords) const;
    Bucket* FindBucket(ShaderKeywordSet keywords);
    void Insert(ShaderKeywordSet keywords, SubProgram* subProgram);
    void Rehash(size_t bucketCount);

    std::vector<SubProgram*> m_SubPrograms;
    std::vector<ShaderKeywordSet> m_Keywords;
    std::vector<Bucket> m_Cache;
    size_t m_CacheCount = 0;
    int m_GpuProgramID = -1;
    int m_ProgramType = 0;
    bool m_Offered = false;
    bool m_HasUnsupported = false;
    bool m_UsesShadowKeywords = false;
};

// The selection cache's bucket hash of a keyword set.
uint32_t HashShaderKeywordSet(ShaderKeywordSet keywords);
}
