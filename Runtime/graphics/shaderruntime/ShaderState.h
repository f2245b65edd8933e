#pragma once

#include "Runtime/ShaderLanguage/ParserShaderState.h"
#include "Runtime/graphics/device/GfxDeviceTypes.h"
#include "Runtime/graphics/shaderruntime/ShaderProgram.h"

#include <vector>

struct BlendStateObject;
struct DepthStateObject;
struct RasterStateObject;
struct StencilStateObject;
struct BlendStateDesc;
struct DepthStateDesc;
struct RasterStateDesc;
struct StencilStateDesc;

namespace Prismal
{
class PropertySheet;

// While off, passes leave the stencil state alone (a render loop that keeps
// its own stencil bits turns it off). Starts on.
extern bool gShaderStencilEnabled;

// One stencil group: compare function and the three operations.
struct ShaderStencilGroup
{
    ParserValue comp{8.0f};
    ParserValue pass;
    ParserValue fail;
    ParserValue zFail;
};

// The render state of one runtime pass: each value literal or read from a
// material property, the pass's programs, and the device state objects made
// for each combination of property values.
class ShaderState
{
public:
    struct DeviceStateEntry
    {
        int key;
        const BlendStateObject* blend;
        const DepthStateObject* depth;
        const RasterStateObject* raster;
        const StencilStateObject* stencil;
        // For entries made under a hash of property values: those values, so
        // that two value sets whose hashes collide never share an entry.
        std::vector<float> hashedValues;
    };

    ShaderState();
    ~ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;

    // Takes a reference to a program that can run and answers its vertex
    // channels; a program that cannot run marks the state unsupported (0).
    uint32_t SetProgram(int type, Program* program);
    void ReleasePrograms();
    Program* GetProgram(int type) const { return m_Programs[type]; }

    bool IsSupported() const;
    bool HasShadowVariants() const;
    // Which user properties the device states read; called once the shader is complete.
    void CollectPropertyDependencies(const PropertySheet* shaderDefaults, std::vector<int>& shaderPropertyIDs);
    // The entry of the key, made from the sheet's values when missing.
    const DeviceStateEntry& GetOrCreateDeviceStates(int key, const PropertySheet* sheet);
    // Fog, programs, lighting, material, colour and the four state objects on
    // the current device; the channels of the chosen vertex variant, or null.
    const ChannelAssigns* Apply(int key, const PropertySheet* sheet, int objectInstanceID);
    // For the state applied last with the same key and sheet, when only
    // built-in light values and keywords changed since (a render loop's
    // per-object lights): selects the programs again and prepares their
    // values, leaving fog, lighting, colours and the state objects as Apply
    // set them. False, having applied nothing, when the state has no vertex
    // program, reads a built-in value outside its programs or the device
    // records; then Apply is needed.
    bool ReapplyProgramValues(const PropertySheet* sheet, int objectInstanceID, const ChannelAssigns*& channels);
    // Whether fog, lighting, colours, alpha or stencil reference or the
    // property-dependent state objects read a built-in value other than the
    // render settings' fog values (which per-object set-ups leave alone).
    bool ReadsBuiltinValuesOutsidePrograms() const;

    // The descriptions the key's states are made from (exposed for tests).
    void BuildDescriptions(const PropertySheet* sheet, BlendStateDesc& blend, DepthStateDesc& depth,
                           RasterStateDesc& raster, StencilStateDesc& stencil) const;

    const std::vector<DeviceStateEntry>& GetDeviceStates() const { return m_DeviceStates; }
    const std::vector<int>& GetDependentProperties() const { return m_DependentProperties; }
    bool DependsOnProperties() const { return m_DependsOnProperties; }
    void SetUnsupported() { m_Unsupported = true; }

    ParserValue alphaTestRef;
    ParserValue shininess;
    ParserColor color{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor diffuse{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor ambient{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor specular{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor emission{0.0f, 0.0f, 0.0f, 1.0f};
    ParserValue stencilRef;
    bool lighting = false;
    bool separateSpecular = false;
    ParserValue fogStart;
    ParserValue fogEnd{1.0f};
    ParserValue fogDensity{1.0f};
    ParserColor fogColor{0.0f, 0.0f, 0.0f, 0.0f};
    int fogMode = 0; // -1: the render settings' mode
    int colorMaterial = 0;

    ParserValue blendSrc, blendDst, blendSrcAlpha, blendDstAlpha, blendOp, blendOpAlpha, colorMask, alphaTestFunc,
        alphaToMask;
    ParserValue zWrite, zTest;
    ParserValue cull, offsetUnits, offsetFactor;
    ParserValue stencilReadMask{255.0f};
    ParserValue stencilWriteMask{255.0f};
    ShaderStencilGroup stencil, stencilFront, stencilBack;

private:
    const DeviceStateEntry& MakeEntry(int key, const PropertySheet* sheet);
    void SelectPrograms(SubProgram* out[kShaderTypeCount], int objectInstanceID);
    void SetDevicePrograms(SubProgram* const subPrograms[kShaderTypeCount], const PropertySheet* sheet);

    std::vector<DeviceStateEntry> m_DeviceStates;
    Program* m_Programs[kShaderTypeCount] = {};
    bool m_Unsupported = false;
    std::vector<int> m_DependentProperties;
    bool m_DependsOnProperties = false;
    // Scratch for Apply's value comparison, kept to spare an allocation per draw.
    std::vector<float> m_HashedValues;
    // ReadsBuiltinValuesOutsidePrograms once asked (-1 before; the values are
    // set before the first use and the dependencies collected again reset it).
    int8_t m_ReadsBuiltinsOutsidePrograms = -1;
};

// A hash of the current float values of the properties (own sheet, global
// sheet, built-ins, 0): equal values give equal keys.
int ComputeFloatPropertiesHash(const std::vector<int>& propertyIDs, const PropertySheet* sheet);
}
