#pragma once

#include "Runtime/ShaderLanguage/ParserShaderState.h"
#include "Runtime/ShaderLanguage/ShaderErrors.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/TextureCombiners.h"
#include "Runtime/graphics/shaderruntime/ShaderState.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Prismal
{
class PropertySheet;

enum ShaderLightMode : int
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrepassBase = 6,
    kLightModePrepassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeCount = 10,
};

// Rendering paths, as bit numbers of a subshader's path flags.
enum ShaderRenderPath : int
{
    kPathVertexLit = 0,
    kPathVertexLitLightmapped = 1,
    kPathForward = 2,
    kPathDeferredLighting = 3,
    kPathCount = 4,
};

constexpr int kGeometryQueue = 2000;

enum ShaderPassKind : int
{
    kPassNormal = 0,
    kPassGrab = 2,
};

// One pass of a subshader, shared by reference between subshaders (fallback
// copies, UsePass, an inserted default pass). Main thread only.
class Pass
{
public:
    explicit Pass(int kind);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    void Release()
    {
        if (--m_RefCount == 0)
            delete this;
    }
    int GetRefCount() const { return m_RefCount; }

    void ReleaseGPUObjects();
    // Light mode and options from the tags; answers the light mode.
    int ParseTags();
    uint32_t CalculateFixedFunctionChannels(const PropertySheet* sheet);
    uint32_t GetChannels(const PropertySheet* sheet);
    // The channels to draw with, or null for a grab pass (or no camera).
    const ChannelAssigns* ApplyPass(int stateKey, const PropertySheet* sheet, int objectInstanceID);
    // After ApplyPass with the same key and sheet, when only built-in light
    // values and keywords changed since: the programs chosen again and their
    // values prepared (ShaderState::ReapplyProgramValues). False, having
    // applied nothing, when the pass needs ApplyPass again.
    bool ReapplyProgramValues(const PropertySheet* sheet, int objectInstanceID, const ChannelAssigns*& channels);

    // Whether the current device can run the pass; the first success makes
    // its texture combiners. Unsupported passes print why.
    bool IsSupported(const PropertySheet* sheet);

    // A hash of the pass, the key and the values its chosen variants read from
    // the sheet: materials compare it to see whether their state changed.
    uint32_t ComputeValuesHash(uint64_t key, const PropertySheet* sheet);

    int GetLightMode() const { return m_LightModeAndOptions >> 16; }
    bool RequiresSoftVegetation() const { return (m_LightModeAndOptions & 1) != 0; }

    ShaderState state;
    ChannelAssigns channels;
    uint32_t programChannels = 0;
    std::string name;
    int kind;
    std::vector<ParserTexStage> stages;
    TextureCombiners* textureCombiners = nullptr;
    // The device's description of the stages; it outlives the combiners.
    std::vector<TextureCombinerStage> combinerStages;
    ParserTagMap tags;
    // The texture a grab pass fills; -1: "_GrabTexture", grabbed anew each time.
    int grabTexture = -1;
    std::set<int> propertyDependencies;
    int propertyDependencyBytes = 0;

private:
    int m_RefCount = 1;
    // Stands for the pass in value hashes.
    uint32_t m_Identity;
    int m_LightModeAndOptions = 0;
};

class SubShader
{
public:
    SubShader() = default;
    // A fallback's copy: shares the passes; path flags and the lists start anew.
    SubShader(const SubShader& other);
    ~SubShader();
    SubShader& operator=(const SubShader&) = delete;

    void ParseTags();
    int FindLightModePass(int lightMode) const;
    void InsertPassAtFront(Pass* pass);
    void AddPass(Pass* pass);
    void CollectPassesNamed(const std::string& passName, std::vector<Pass*>& out) const;
    void ComputeChannelMask(const PropertySheet* sheet);
    void ReleaseGPUObjects();
    // Drops what the device cannot run; false when the subshader cannot run.
    bool RemoveUnsupportedPasses(const PropertySheet* sheet);

    std::vector<Pass*> passes;
    int usablePasses = 0;
    ParserTagMap tags;
    uint32_t channelMask = 0;
    std::vector<int> stateProperties;
    int lod = 0;
    int pathFlags = 0;
    bool hasForwardAdd = false;
    bool forwardAddShadows = false;
    bool needsDefaultPass = false;
    bool castsShadows = true;
    int shadowCasterPass = -1;
    int shadowCollectorPass = -1;
    int renderQueue = -1;
};

// A runtime shader: subshaders best first, the one chosen by level of detail,
// and which one serves each rendering path.
class IntShader
{
public:
    IntShader();
    ~IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;

    void SelectSubShaderByLOD();
    int GetTag(int tagID, bool activeOnly) const;
    int GetSubShaderRenderQueue(int index) const;
    const char* GetDependencyShaderName(const std::string& dependencyName) const;
    PropertySheet* CreatePropertySheet() const;
    void ReleaseGPUObjects();
    void CreateDeviceStates(int key, const PropertySheet* sheet);
    // Appends copies of the fallback shader's subshaders (sharing their passes).
    void ResolveFallback(void* shaderList, bool useList);
    void ResolveDependenciesAndRemoveUnsupported(void* shaderList, bool useList, ShaderErrors* errors);

    std::vector<SubShader*> subShaders;
    int pathSubShaders[kPathCount] = {-1, -1, -1, -1};
    int activeSubShader = 0;
    int renderQueue = kGeometryQueue;
    int maximumLOD = -1;
    bool ignoreProjector = false;
    std::vector<int> stateProperties;
    PropertySheet* defaultProperties = nullptr;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
};

// A queue name ("Geometry", "Transparent-100" ...), case-insensitive.
bool ParseQueue(const std::string& name, int& queue);

// Gives every grab texture back; the next grabs take new ones.
void ReleaseTemporaryGrabTextures();
// Empties the list without giving anything back (the pool already destroyed them).
void ForgetTemporaryGrabTextures();
}
