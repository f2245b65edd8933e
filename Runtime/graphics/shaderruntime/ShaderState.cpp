/*
 * Turns a pass's parsed render state and programs into device calls. CollectPropertyDependencies
 * lists the float properties the state reads, BuildDescriptions resolves the values against a
 * property sheet, and MakeEntry keeps the resulting device state objects under a key. Apply sets
 * fog, programs, colours and the kept states in that order, while ReapplyProgramValues sends only
 * the programs and their values again. Both choose variants in SelectPrograms and hand them over
 * in SetDevicePrograms. CollectPropertyDependencies has to run before Apply when the state reads
 * properties, because Apply's lookup by value rests on its list.
 */
#include "Runtime/graphics/shaderruntime/ShaderState.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/graphics/device/DeviceStateWithProperties.h"
#include "Runtime/graphics/device/GfxThreadableDevice.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderStateObjects.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Prismal
{
// While this is false, Apply leaves the device's stencil state untouched; the stencil objects are
// still created with each entry.
bool gShaderStencilEnabled = true;

namespace
{
constexpr uint32_t kPropertyHashSeed = 0x9747B28Cu;
}

namespace
{
// A property ID of -1 marks a constant. A property that the sheet lacks, or a null sheet, reads as
// 0, not as the constant stored beside the ID.
float ReadFloat(const ParserValue& value, const PropertySheet* sheet)
{
    if (value.propertyID == -1)
        return value.value;
    const float* found = sheet ? sheet->FindFloatValue(value.propertyID, nullptr) : nullptr;
    return found ? *found : 0.0f;
}

// Truncated toward zero, then clamped.
int ReadInt(const ParserValue& value, const PropertySheet* sheet, int low, int high)
{
    const float f = ReadFloat(value, sheet);
    // Converting a float outside the int range is undefined, so the extremes are settled before
    // the cast. With a range of 0 to 8, 3e9 gives 8 at once, while 12.9 truncates to 12 and is
    // then clamped to 8.
    const int truncated = f >= 2147483647.0f ? high : (f <= -2147483648.0f ? low : static_cast<int>(f));
    return std::clamp(truncated, low, high);
}

// BuildDescriptions skips a group for which this holds, so the face keeps the values that
// StencilStateDesc starts with and does not switch the stencil on.
bool IsDefaultGroup(const ShaderStencilGroup& group)
{
    return group.comp == ParserValue(8.0f) && group.pass == ParserValue() && group.fail == ParserValue() &&
           group.zFail == ParserValue();
}

// ReadGroup fills this by position, so the order of the fields must stay that of its initialiser
// list.
struct StencilFace
{
    int32_t func, pass, fail, zFail;
};

StencilFace ReadGroup(const ShaderStencilGroup& group, const PropertySheet* sheet)
{
    return {ReadInt(group.comp, sheet, 0, 8), ReadInt(group.pass, sheet, 0, 7), ReadInt(group.fail, sheet, 0, 7),
            ReadInt(group.zFail, sheet, 0, 7)};
}

// Compared bit for bit, so a NaN value still finds its own entry.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // Two empty lists match without a memcmp, since data() of an empty vector may be null. Values
    // that compare equal can still differ here: 0.0 and -0.0 have different bits, just as they
    // hash differently.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// Renderers whose programs keep one variant per fog mode.
bool UsesFogVariants(int platform)
{
    return platform == 0 || platform == 8 || platform == 10 || platform == 11;
}

// A built-in value other than the fog values every pass reads by default
// (the render settings' fog, which no per-object set-up changes).
bool IsNonFogBuiltin(int id)
{
    // The IDs are looked up once, on the first call, and then kept for the life of the program.
    static const int fogIDs[] = {FastPropertyName("nexil_FogStart").index, FastPropertyName("nexil_FogEnd").index,
                                 FastPropertyName("nexil_FogDensity").index, FastPropertyName("nexil_FogColor").index};
    return id != -1 && FastPropertyName::IsBuiltin(id) &&
           std::find(std::begin(fogIDs), std::end(fogIDs), id) == std::end(fogIDs);
}

bool ReadsNonFogBuiltin(const ParserValue& value)
{
    return IsNonFogBuiltin(value.propertyID);
}

bool ReadsNonFogBuiltin(const ParserColor& color)
{
    // One matching component is enough, even when the other components are constants.
    return IsNonFogBuiltin(color.wholePropertyID) || ReadsNonFogBuiltin(color.r) || ReadsNonFogBuiltin(color.g) ||
           ReadsNonFogBuiltin(color.b) || ReadsNonFogBuiltin(color.a);
}

// The prepared values of one pass set-up, kept from set-up to set-up so that
// none allocates: the device copies what it is given. A set-up made while
// another one prepares its values (none does today) takes buffers of its own.
class PreparedValuesBuffers
{
public:
    PreparedValuesBuffers() = default;
    PreparedValuesBuffers(const PreparedValuesBuffers&) = delete;
    PreparedValuesBuffers& operator=(const PreparedValuesBuffers&) = delete;
    ~PreparedValuesBuffers()
    {
        for (Buffer& buffer : m_Buffers)
            std::free(buffer.data);
    }

    bool Acquire()
    {
        // A caller that gets false must use neither Get nor Release, because the buffers still
        // belong to the set-up that acquired them.
        if (m_InUse)
            return false;
        m_InUse = true;
        return true;
    }
    void Release() { m_InUse = false; }

    // At least size bytes, 16-byte aligned; null when out of memory.
    uint8_t* Get(int type, size_t size)
    {
        // There is one buffer per program type, so growing the fragment buffer leaves the vertex
        // values prepared earlier in the same set-up in place.
        Buffer& buffer = m_Buffers[type];
        if (buffer.capacity < size)
        {
            // Growth at least doubles the buffer and rounds up to 16, as aligned_alloc wants a
            // multiple of the alignment. From 64 bytes, a request for 80 gives 128 and a request
            // for 200 gives 208.
            const size_t capacity = (std::max(size, buffer.capacity * 2) + 15) & ~size_t(15);
            void* grown = std::aligned_alloc(16, capacity);
            if (grown == nullptr)
                return nullptr;
            // The old contents are not carried over, and a pointer got earlier for this type is
            // now invalid. The old buffer is freed only after the new one exists, so a failed
            // allocation leaves it usable.
            std::free(buffer.data);
            buffer.data = static_cast<uint8_t*>(grown);
            buffer.capacity = capacity;
        }
        return buffer.data;
    }

private:
    struct Buffer
    {
        uint8_t* data = nullptr;
        size_t capacity = 0;
    };
    Buffer m_Buffers[kShaderTypeCount];
    bool m_InUse = false;
};
} // namespace

// Hashes the raw bits of the values in list order, so the same properties in another order
// generally give another hash. An empty list gives 0, and a property missing from the sheet counts
// as 0.0.
int ComputeFloatPropertiesHash(const std::vector<int>& propertyIDs, const PropertySheet* sheet)
{
    if (propertyIDs.empty())
        return 0;
    // With 4-byte floats this is 496 values on the stack; a longer list goes to the heap.
    constexpr size_t kStackFloats = 1984 / sizeof(float);
    float stackValues[kStackFloats];
    std::vector<float> heapValues;
    float* values = stackValues;
    if (propertyIDs.size() > kStackFloats)
    {
        heapValues.resize(propertyIDs.size());
        values = heapValues.data();
    }
    for (size_t i = 0; i < propertyIDs.size(); ++i)
    {
        ParserValue value;
        value.propertyID = propertyIDs[i];
        values[i] = ReadFloat(value, sheet);
    }
    return static_cast<int>(MurmurHash2(values, propertyIDs.size() * sizeof(float), kPropertyHashSeed));
}

ShaderState::ShaderState()
{
    m_DeviceStates.reserve(1);
}

ShaderState::~ShaderState()
{
    ReleasePrograms();
}

// Takes a reference to the program and returns its channel mask. Null changes nothing, while an
// unsupported program marks the whole state unsupported and leaves the slot as it was; both return
// 0.
uint32_t ShaderState::SetProgram(int type, Program* program)
{
    if (!program)
        return 0;
    if (!program->IsSupported())
    {
        m_Unsupported = true;
        return 0;
    }
    if (m_Programs[type])
        m_Programs[type]->Release();
    m_Programs[type] = program;
    program->AddRef();
    return program->GetChannels();
}

// Each slot is cleared after its reference is given up, so a second call, such as the
// destructor's, releases nothing twice.
void ShaderState::ReleasePrograms()
{
    for (Program*& program : m_Programs)
    {
        if (program)
            program->Release();
        program = nullptr;
    }
}

// The flag read here is refreshed by Program::GetChannels, which SetProgram calls when it installs
// a program; variants added to the program later show only after another such call.
bool ShaderState::HasShadowVariants() const
{
    for (Program* program : m_Programs)
    {
        if (program && program->UsesShadowKeywords())
            return true;
    }
    return false;
}

// Rebuilds this state's own list from scratch but only adds to shaderPropertyIDs, so one list can
// gather the properties of many states without duplicates.
void ShaderState::CollectPropertyDependencies(const PropertySheet* shaderDefaults, std::vector<int>& shaderPropertyIDs)
{
    m_DependentProperties.clear();
    m_DependsOnProperties = false;
    m_ReadsBuiltinsOutsidePrograms = -1;
    // These are the values BuildDescriptions reads. A value added there but not here would stay
    // out of the hash, and a change of its property would go on using the old device state. The
    // alpha and stencil references are absent because Apply reads them each time.
    const ParserValue* values[] = {
        &alphaTestFunc,      &blendSrc,          &blendDst,           &blendSrcAlpha,      &blendDstAlpha,
        &colorMask,          &alphaToMask,       &blendOp,            &blendOpAlpha,       &zWrite,
        &zTest,              &cull,              &offsetUnits,        &offsetFactor,       &stencilReadMask,
        &stencilWriteMask,   &stencil.comp,      &stencil.pass,       &stencil.fail,       &stencil.zFail,
        &stencilFront.comp,  &stencilFront.pass, &stencilFront.fail,  &stencilFront.zFail, &stencilBack.comp,
        &stencilBack.pass,   &stencilBack.fail,  &stencilBack.zFail,
    };
    for (const ParserValue* value : values)
    {
        const int id = value->propertyID;
        if (id == -1 || FastPropertyName::IsBuiltin(id))
            continue;
        if (std::find(m_DependentProperties.begin(), m_DependentProperties.end(), id) == m_DependentProperties.end())
            m_DependentProperties.push_back(id);
        // Properties with a shader default do not force hashing: if all have one, Apply trusts the
        // key its caller passes. A single property without a default makes Apply hash the current
        // values itself.
        if (!shaderDefaults || shaderDefaults->GetFloats().count(id) == 0)
            m_DependsOnProperties = true;
    }
    for (int id : m_DependentProperties)
    {
        if (std::find(shaderPropertyIDs.begin(), shaderPropertyIDs.end(), id) == shaderPropertyIDs.end())
            shaderPropertyIDs.push_back(id);
    }
}

// Enumerated values are truncated and clamped to their ranges, so a stray property value cannot
// give the device an index outside them; switches such as zWrite count any value but 0 as on.
void ShaderState::BuildDescriptions(const PropertySheet* sheet, BlendStateDesc& blend, DepthStateDesc& depth,
                                    RasterStateDesc& raster, StencilStateDesc& stencilDesc) const
{
    blend.srcBlend = ReadInt(blendSrc, sheet, 0, 10);
    blend.dstBlend = ReadInt(blendDst, sheet, 0, 10);
    blend.srcBlendAlpha = ReadInt(blendSrcAlpha, sheet, 0, 10);
    blend.dstBlendAlpha = ReadInt(blendDstAlpha, sheet, 0, 10);
    blend.blendOp = ReadInt(blendOp, sheet, 0, 20);
    blend.blendOpAlpha = ReadInt(blendOpAlpha, sheet, 0, 20);
    blend.renderTargetWriteMask = ReadInt(colorMask, sheet, 0, 15);
    blend.alphaTest = ReadInt(alphaTestFunc, sheet, 0, 8);
    blend.alphaToMask = ReadFloat(alphaToMask, sheet) != 0.0f;

    depth.depthWrite = ReadFloat(zWrite, sheet) != 0.0f;
    depth.depthFunc = ReadInt(zTest, sheet, 0, 8);

    raster.cullMode = ReadInt(cull, sheet, 0, 2);
    raster.depthBias = static_cast<int32_t>(ReadFloat(offsetUnits, sheet));
    raster.slopeScaledDepthBias = ReadFloat(offsetFactor, sheet);

    stencilDesc = StencilStateDesc();
    // The masks wrap instead of clamping: 255.9 gives 255, but 256 gives 0.
    stencilDesc.readMask = static_cast<uint8_t>(static_cast<int>(ReadFloat(stencilReadMask, sheet)) & 0xFF);
    stencilDesc.writeMask = static_cast<uint8_t>(static_cast<int>(ReadFloat(stencilWriteMask, sheet)) & 0xFF);
    // The general group replaces a face's own group only where it applies. With cull mode 1 and a
    // general group that is not default, stencilBack is ignored while stencilFront still counts.
    const ShaderStencilGroup* front = &stencilFront;
    const ShaderStencilGroup* back = &stencilBack;
    if (!IsDefaultGroup(stencil))
    {
        // Culled faces never draw, so the general group goes to the faces that do.
        if (raster.cullMode == 1)
            back = &stencil;
        else if (raster.cullMode == 0)
            front = back = &stencil;
        else
            front = &stencil;
    }
    if (!IsDefaultGroup(*front))
    {
        const StencilFace face = ReadGroup(*front, sheet);
        stencilDesc.stencilFuncFront = face.func;
        stencilDesc.stencilPassOpFront = face.pass;
        stencilDesc.stencilFailOpFront = face.fail;
        stencilDesc.stencilZFailOpFront = face.zFail;
        stencilDesc.stencilEnable = true;
    }
    if (!IsDefaultGroup(*back))
    {
        const StencilFace face = ReadGroup(*back, sheet);
        stencilDesc.stencilFuncBack = face.func;
        stencilDesc.stencilPassOpBack = face.pass;
        stencilDesc.stencilFailOpBack = face.fail;
        stencilDesc.stencilZFailOpBack = face.zFail;
        stencilDesc.stencilEnable = true;
    }
}

// Matches by key alone, so the sheet matters only when the entry is first made. The reference
// holds until another entry is added, since the vector may then move its elements.
const ShaderState::DeviceStateEntry& ShaderState::GetOrCreateDeviceStates(int key, const PropertySheet* sheet)
{
    for (const DeviceStateEntry& entry : m_DeviceStates)
    {
        if (entry.key == key)
            return entry;
    }
    return MakeEntry(key, sheet);
}

// Adds an entry without looking for an existing one, so callers search first. Its hashedValues
// stay empty until Apply fills them in.
const ShaderState::DeviceStateEntry& ShaderState::MakeEntry(int key, const PropertySheet* sheet)
{
    BlendStateDesc blend;
    DepthStateDesc depth;
    RasterStateDesc raster;
    StencilStateDesc stencilDesc;
    BuildDescriptions(sheet, blend, depth, raster, stencilDesc);
    GfxDevice& device = GetGfxDevice();
    m_DeviceStates.push_back({key, device.CreateBlendState(blend), device.CreateDepthState(depth),
                              device.CreateRasterState(raster), device.CreateStencilState(stencilDesc), {}});
    return m_DeviceStates.back();
}

// Blend capabilities are checked against the first device state entry only. Before an entry
// exists, the answer depends on the programs alone.
bool ShaderState::IsSupported() const
{
    if (m_Unsupported)
        return false;
    if (m_DeviceStates.empty() || !m_DeviceStates.front().blend)
        return true;
    const BlendStateDesc& blend = m_DeviceStates.front().blend->sourceState;
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const auto isSourceColor = [](int f) { return f == kBlendSrcColor || f == kBlendOneMinusSrcColor; };
    const auto isDestColor = [](int f) { return f == kBlendDstColor || f == kBlendOneMinusDstColor; };
    if (!caps.hasSrcDstColorBlendFactors && (isSourceColor(blend.srcBlend) || isDestColor(blend.dstBlend)))
        return false;
    // Without separate alpha blending, colour and alpha must agree in both factors and in the
    // operation; one difference is enough to fail.
    if (!caps.hasSeparateAlphaBlend && (blend.srcBlend != blend.srcBlendAlpha ||
                                        blend.dstBlend != blend.dstBlendAlpha || blend.blendOp != blend.blendOpAlpha))
        return false;
    for (int op : {blend.blendOp, blend.blendOpAlpha})
    {
        if ((op == kBlendOpSub || op == kBlendOpRevSub) && !caps.hasBlendSub)
            return false;
        if ((op == kBlendOpMin || op == kBlendOpMax) && !caps.hasBlendMinMax)
            return false;
        if (op >= 5 && !caps.hasBlendLogicOps)
            return false;
    }
    return true;
}

// Fills every slot of out, with null where the pass has no program or no variant matches the
// enabled keywords.
void ShaderState::SelectPrograms(SubProgram* out[kShaderTypeCount], int objectInstanceID)
{
    const ShaderKeywordSet keywords = GetEnabledShaderKeywords();
    for (int type = 0; type < kShaderTypeCount; ++type)
        out[type] = m_Programs[type] ? m_Programs[type]->GetMatchingSubProgram(keywords) : nullptr;

    const SubProgram* fragment = out[kShaderFragment];
    if (out[kShaderVertex] || !fragment || !fragment->GetGpuProgram() ||
        fragment->GetGpuProgram()->GetKind() != kGpuProgramGLSLES)
        return;

    // A GLSL fragment program cannot run without its vertex half: draw with the error shader.
    Program* errorPrograms[kShaderTypeCount] = {};
    const ShaderRuntimeHooks& hooks = GetShaderRuntimeHooks();
    // A hook that returns false may already have written some slots, so they are all cleared
    // before use.
    if (!hooks.getErrorShaderPrograms || !hooks.getErrorShaderPrograms(errorPrograms))
        std::fill(errorPrograms, errorPrograms + kShaderTypeCount, nullptr);
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        Program* program = errorPrograms[type];
        // The error shader's first variant is taken whatever keywords are on, and slots it does
        // not fill become null, so no program of the original pass remains.
        out[type] = program && program->GetSubProgramCount() > 0 ? program->GetSubProgram(0) : nullptr;
    }
    if (hooks.recordErrorShaderUse)
        hooks.recordErrorShaderUse(objectInstanceID);
}

void ShaderState::SetDevicePrograms(SubProgram* const subPrograms[kShaderTypeCount], const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    GpuProgram* programs[kShaderTypeCount] = {};
    for (int type = 0; type < kShaderTypeCount; ++type)
        programs[type] = subPrograms[type] ? subPrograms[type]->GetGpuProgram() : nullptr;
    // Such a device takes the sheet itself and reads the values from it, so no value blocks are
    // prepared.
    if (!device.IsThreadable())
    {
        device.SetShadersMainThread(programs, sheet);
        return;
    }

    // Renderers without fog variants use block 0. For the others the mode picks the block, clamped
    // to 0 to 3, so a mode of 5 would use block 3.
    int variant = 0;
    if (UsesFogVariants(static_cast<int>(device.GetRenderer())))
        variant = std::clamp(device.GetFogParams().fogMode, 0, SubProgram::kParamBlockCount - 1);

    // Each thread has its own buffers, so set-ups on different threads never share prepared
    // values.
    static thread_local PreparedValuesBuffers kept;
    const bool useKept = kept.Acquire();
    GpuProgramParameters* params[kShaderTypeCount] = {};
    uint8_t* values[kShaderTypeCount] = {};
    uint8_t* owned[kShaderTypeCount] = {};
    size_t sizes[kShaderTypeCount] = {};
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        if (!subPrograms[type])
            continue;
        // The program builds a fog variant the first time a pass draws under
        // its fog mode; a variant whose own list stays empty (no such variant,
        // or it failed to build) uses the first.
        GpuProgramParameters* block = subPrograms[type]->GetParams(variant);
        if (variant != 0 && block->GetStatus() == GpuProgramParameters::kStatusEmpty && programs[type] != nullptr)
            programs[type]->PrepareFogVariant(variant, *block, subPrograms[type]->GetChannels());
        if (block->GetStatus() == GpuProgramParameters::kStatusEmpty)
            block = subPrograms[type]->GetParams(0);
        params[type] = &block->EnsureReady();
        const int size = block->GetValuesSize();
        if (size > 0)
        {
            // The allocation is rounded up to 16 bytes but the device is told the real size: for
            // 20 bytes of values, 32 are reserved and sizes holds 20.
            const size_t bytes = (static_cast<size_t>(size) + 15) & ~size_t(15);
            if (useKept)
                values[type] = kept.Get(type, bytes);
            else
                values[type] = owned[type] = static_cast<uint8_t*>(std::aligned_alloc(16, bytes));
            // When memory runs out, this type keeps a null value pointer and a size of 0, and the
            // loop goes on with the other types.
            if (values[type] == nullptr)
                continue;
            block->PrepareValues(sheet, values[type], values[type]);
            sizes[type] = static_cast<size_t>(size);
        }
    }
    const uint8_t* constValues[kShaderTypeCount];
    std::copy(values, values + kShaderTypeCount, constValues);
    static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(programs, params, constValues, sizes);
    // Slots that used the kept buffers, or had no values, are null here, which free accepts.
    // Freeing has to wait until the device call has copied the values.
    for (uint8_t* buffer : owned)
        std::free(buffer);
    if (useKept)
        kept.Release();
}

bool ShaderState::ReadsBuiltinValuesOutsidePrograms() const
{
    for (const ParserColor* c : {&color, &diffuse, &ambient, &specular, &emission, &fogColor})
    {
        if (ReadsNonFogBuiltin(*c))
            return true;
    }
    for (const ParserValue* v : {&alphaTestRef, &shininess, &stencilRef, &fogStart, &fogEnd, &fogDensity})
    {
        if (ReadsNonFogBuiltin(*v))
            return true;
    }
    return std::any_of(m_DependentProperties.begin(), m_DependentProperties.end(), IsNonFogBuiltin);
}

// A shortcut for drawing again with the same pass: it sends programs and parameter values but
// leaves fog, colours and render states as the last Apply set them. On false, channels is
// untouched and the caller needs a full Apply.
bool ShaderState::ReapplyProgramValues(const PropertySheet* sheet, int objectInstanceID,
                                       const ChannelAssigns*& channels)
{
    // The answer is worked out once and kept until CollectPropertyDependencies resets it to -1, so
    // colours or values changed in between are not noticed.
    if (m_ReadsBuiltinsOutsidePrograms == -1)
        m_ReadsBuiltinsOutsidePrograms = ReadsBuiltinValuesOutsidePrograms() ? 1 : 0;
    if (m_Programs[kShaderVertex] == nullptr || m_ReadsBuiltinsOutsidePrograms != 0 || GetGfxDevice().IsRecording())
        return false;
    SubProgram* subPrograms[kShaderTypeCount];
    SelectPrograms(subPrograms, objectInstanceID);
    if (subPrograms[kShaderVertex] == nullptr)
        return false;
    SetDevicePrograms(subPrograms, sheet);
    channels = &subPrograms[kShaderVertex]->GetChannels();
    return true;
}

// Returns the channels of the chosen vertex variant, or null without one. They belong to that
// variant and last only as long as it does.
const ChannelAssigns* ShaderState::Apply(int key, const PropertySheet* sheet, int objectInstanceID)
{
    GfxDevice& device = GetGfxDevice();

    // A pass fog mode of -1 means the render settings decide. Fog is set before the programs
    // because SetDevicePrograms reads the device's fog mode to pick the parameter block.
    const int mode = fogMode == -1 ? GetGlobalFogMode() : fogMode;
    if (mode != 0)
        ApplyFog(mode, fogStart, fogEnd, fogDensity, fogColor, sheet);
    else
        device.DisableFog();

    SubProgram* subPrograms[kShaderTypeCount];
    SelectPrograms(subPrograms, objectInstanceID);
    SetDevicePrograms(subPrograms, sheet);

    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    if (lighting || subPrograms[kShaderVertex])
        ApplyMaterialColors(ambient, diffuse, specular, emission, shininess, sheet);
    ApplyConstantColor(color, sheet);

    const DeviceStateEntry* entry = nullptr;
    if (m_DependsOnProperties)
    {
        // The key is a 32-bit hash of the values: an entry is taken only when
        // its values are the same too, so colliding value sets get their own.
        key = ComputeFloatPropertiesHash(m_DependentProperties, sheet);
        // The values are gathered in a member, so repeated calls reuse its storage. Entries made
        // by GetOrCreateDeviceStates have no hashed values and therefore never match in this
        // branch.
        m_HashedValues.resize(m_DependentProperties.size());
        for (size_t i = 0; i < m_DependentProperties.size(); ++i)
        {
            ParserValue value;
            value.propertyID = m_DependentProperties[i];
            m_HashedValues[i] = ReadFloat(value, sheet);
        }
        for (const DeviceStateEntry& candidate : m_DeviceStates)
        {
            if (candidate.key == key && SameBits(candidate.hashedValues, m_HashedValues))
            {
                entry = &candidate;
                break;
            }
        }
        if (!entry)
        {
            MakeEntry(key, sheet);
            m_DeviceStates.back().hashedValues = m_HashedValues;
            entry = &m_DeviceStates.back();
        }
    }
    else
    {
        for (const DeviceStateEntry& candidate : m_DeviceStates)
        {
            if (candidate.key == key)
            {
                entry = &candidate;
                break;
            }
        }
    }
    // Reached only when the caller's key has no entry. The first entry then serves, whatever its
    // key, and is built from this sheet under key 0 if there is none.
    if (!entry)
    {
        if (m_DeviceStates.empty())
            GetOrCreateDeviceStates(0, sheet);
        entry = &m_DeviceStates.front();
    }
    // The alpha and stencil references are read from the sheet on each call, so changing them
    // needs no new device state entry.
    ApplyBlendStateWithAlphaRef(entry->blend, alphaTestRef, sheet);
    device.SetDepthState(entry->depth);
    device.SetRasterState(entry->raster);
    if (gShaderStencilEnabled)
        device.SetStencilState(entry->stencil, static_cast<int>(ReadFloat(stencilRef, sheet)));

    return subPrograms[kShaderVertex] ? &subPrograms[kShaderVertex]->GetChannels() : nullptr;
}
}
