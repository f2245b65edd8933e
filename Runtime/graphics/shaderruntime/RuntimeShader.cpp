/*
 * Turns parsed shader data into what drawing needs: reference-counted passes, the subshaders that
 * share them, and a shader that picks a subshader by level of detail and rendering path. Selection
 * runs top down: SelectSubShaderByLOD has each subshader parse its tags, each subshader asks its
 * passes for their light modes, and the resulting path flags decide which subshader serves which
 * path. Drawing then goes through ApplyPass, which either sets device state and returns the vertex
 * channels, or, for a grab pass, fills and binds a texture. The grab textures live in two
 * file-wide variables shared by all passes until they are released or forgotten.
 */
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/ShaderLanguage/ToUpper.h"
#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>

namespace Prismal
{
namespace
{
// Indexed by ShaderLightMode, so the order must follow that enum. The names are upper case because
// they are compared with upper-cased tag text.
constexpr const char* kLightModeNames[kLightModeCount] = {
    "ALWAYS",      "VERTEX",       "VERTEXLM",      "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD",  "PREPASSBASE",  "PREPASSFINAL",  "SHADOWCASTER", "SHADOWCOLLECTOR",
};

struct QueueName
{
    const char* name;
    int value;
};
// No name here is the start of another, so at most one entry can match a given text and the order
// of the entries does not matter.
constexpr QueueName kQueues[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

std::string Upper(const std::string& text)
{
    return ToUpper(text);
}

// The tag's value as text, or null when the map lacks the tag.
bool FindTagValue(const ParserTagMap& tags, const char* tagName, std::string& value)
{
    // Tag names and tag values are both kept as ids from the same table, so the value found has to
    // be turned back into text below. The output string is left untouched when the tag is absent.
    const auto found = tags.find(GetShaderTagID(tagName));
    if (found == tags.end())
        return false;
    value = GetShaderTagName(found->second);
    return true;
}

bool TagIsTrue(const ParserTagMap& tags, const char* tagName)
{
    const auto found = tags.find(GetShaderTagID(tagName));
    // Compares ids rather than text; a missing tag counts as false.
    return found != tags.end() && found->second == GetShaderTagID("true");
}

// The texture of the latest unnamed grab. The next unnamed grab gives it back and replaces it.
void* gUnnamedGrab = nullptr;
// Pairs of texture property id and grabbed texture. An id is added only after a search has failed
// to find it, so each appears once.
std::vector<std::pair<int, void*>> gNamedGrabs;
} // namespace

bool ParseQueue(const std::string& name, int& queue)
{
    const std::string upper = Upper(name);
    for (const QueueName& q : kQueues)
    {
        // Prefix match, then an optional signed number: "Transparent-100" becomes "TRANSPARENT"
        // with rest "-100", giving 3000 - 100 = 2900, and "Geometry+1" gives 2001. The output is
        // written only on success.
        const std::string prefix = q.name;
        if (upper.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (upper.size() == prefix.size())
        {
            queue = q.value;
            return true;
        }
        const char* rest = upper.c_str() + prefix.size();
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old value would
        // make a good number look bad.
        errno = 0;
        const long offset = std::strtol(rest, &end, 10);
        // When end has not moved, no digits followed the name, as in "GeometryX"; the loop then
        // runs out and the name is refused.
        if (end != rest && errno == 0)
        {
            queue = q.value + static_cast<int>(offset);
            return true;
        }
    }
    return false;
}

void ReleaseTemporaryGrabTextures()
{
    const ShaderRuntimeHooks& hooks = GetShaderRuntimeHooks();
    if (hooks.giveBackGrabTexture)
    {
        if (gUnnamedGrab)
            hooks.giveBackGrabTexture(gUnnamedGrab);
        for (const auto& named : gNamedGrabs)
            hooks.giveBackGrabTexture(named.second);
    }
    // Runs even when there is no hook to give textures back, so later grabs never find an old
    // pointer in the list.
    ForgetTemporaryGrabTextures();
}

void ForgetTemporaryGrabTextures()
{
    gUnnamedGrab = nullptr;
    gNamedGrabs.clear();
}

// --- Pass

Pass::Pass(int passKind) : kind(passKind)
{
    // A running number, not the address, identifies the pass in hashes: an address may be used
    // again after a pass is deleted. The plain increment relies on passes being made on one
    // thread.
    static uint32_t s_NextIdentity = 1;
    m_Identity = s_NextIdentity++;
}

// Lays out the identity, the key and then the value block of each program's matching variant in
// one buffer and hashes the bytes. Program types without a program or a matching variant add
// nothing, so a pass without programs hashes just its identity and key.
uint32_t Pass::ComputeValuesHash(uint64_t key, const PropertySheet* sheet)
{
    // Read once, so that all program types choose their variants for the same keyword set.
    const ShaderKeywordSet keywords = GetEnabledShaderKeywords();
    GpuProgramParameters* params[kShaderTypeCount] = {};
    size_t size = sizeof(m_Identity) + sizeof(key);
    for (int type = 0; type < kShaderTypeCount; ++type)
    {
        Program* program = state.GetProgram(type);
        SubProgram* variant = program ? program->GetMatchingSubProgram(keywords) : nullptr;
        if (!variant)
            continue;
        params[type] = &variant->GetParams(0)->EnsureReady();
        size += static_cast<size_t>(params[type]->GetValuesSize());
    }
    // The header takes 4 + 8 = 12 bytes, so up to 1972 bytes of values fit on the stack; larger
    // passes use the heap buffer, which must live until the hash is taken.
    constexpr size_t kStackBytes = 1984;
    alignas(16) uint8_t stackBuffer[kStackBytes];
    std::vector<uint8_t> heapBuffer;
    uint8_t* buffer = stackBuffer;
    if (size > kStackBytes)
    {
        heapBuffer.resize(size);
        buffer = heapBuffer.data();
    }
    std::memcpy(buffer, &m_Identity, sizeof(m_Identity));
    // Copied bytewise because the key lands at offset 4, which is not aligned for a 64-bit store.
    std::memcpy(buffer + sizeof(m_Identity), &key, sizeof(key));
    uint8_t* at = buffer + sizeof(m_Identity) + sizeof(key);
    for (GpuProgramParameters* block : params)
    {
        if (block)
            at = block->PrepareValues(sheet, at, buffer);
    }
    // Hashes only up to where the last block ended, so unwritten stack bytes cannot affect the
    // result.
    return MurmurHash2(buffer, static_cast<size_t>(at - buffer), 0x9747B28Cu);
}

Pass::~Pass()
{
    ReleaseGPUObjects();
}

void Pass::ReleaseGPUObjects()
{
    state.ReleasePrograms();
    // The device may already be gone when the last reference is dropped; the pointer is then just
    // cleared. Clearing it also makes a second call harmless, which matters because the destructor
    // calls this again.
    if (textureCombiners && IsGfxDevice())
        GetGfxDevice().DeleteTextureCombiners(textureCombiners);
    textureCombiners = nullptr;
}

int Pass::ParseTags()
{
    // Without a LIGHTMODE tag the mode follows from the lighting state. A tag overrides that
    // completely, and an unknown one reports an error and leaves the pass at Always.
    int lightMode = state.lighting ? kLightModeVertex : kLightModeAlways;
    std::string value;
    if (FindTagValue(tags, "LIGHTMODE", value))
    {
        lightMode = kLightModeAlways;
        const std::string upper = Upper(value);
        bool found = false;
        for (int i = 0; i < kLightModeCount; ++i)
        {
            if (upper == kLightModeNames[i])
            {
                lightMode = i;
                found = true;
                break;
            }
        }
        if (!found)
            ErrorString(("Invalid lightMode: " + value).c_str());
    }
    int options = 0;
    if (FindTagValue(tags, "REQUIREOPTIONS", value) && Upper(value).find("SOFTVEGETATION") != std::string::npos)
        options |= 1;
    // Mode in the upper 16 bits, options in the lower: ForwardBase with soft vegetation is (4 <<
    // 16) | 1 = 262145, from which GetLightMode shifts out 4 again.
    m_LightModeAndOptions = (lightMode << 16) | options;
    return lightMode;
}

// Derives the mesh channels from the fixed-function state: position always, normal for lighting,
// colour for a colour material, and what each texture stage's generation mode asks for.
uint32_t Pass::CalculateFixedFunctionChannels(const PropertySheet* sheet)
{
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    if (state.lighting)
        channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    if (state.colorMaterial != 0)
        channels.Bind(kShaderChannelColor, kVertexCompColor);
    for (size_t i = 0; i < stages.size(); ++i)
    {
        int dimension = -1;
        // Stays -1 when there is no sheet, or the lookup leaves it alone; the stage then counts as
        // using plain texture coordinates.
        int texGen = -1;
        if (sheet)
            sheet->FindTexEnvDimAndTexGen(stages[i].textureProperty, &dimension, &texGen);
        // Sphere map and cube modes work from the normal. Any other mode but object reads the
        // mesh's first coordinate set into the stage's own target, so stage 2 gets TexCoord0 on
        // target TexCoord0 + 2.
        if (texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal)
            channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        else if (texGen != kTexGenObject)
            channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + static_cast<int>(i));
    }
    if (state.GetProgram(kShaderFragment) && !state.GetProgram(kShaderVertex))
        state.GetProgram(kShaderFragment)->AddTextureChannels(channels, sheet);
    return channels.sourceMap;
}

uint32_t Pass::GetChannels(const PropertySheet* sheet)
{
    // Channels that are already bound are adjusted; otherwise they are derived from the
    // fixed-function state. Either way this may change the pass's bindings, so it is not a plain
    // getter.
    if (channels.targetMap != 0)
    {
        if (state.GetProgram(kShaderVertex))
            channels.Unbind(kVertexCompTexCoord);
        else
        {
            // The generic texture coordinate stands for all stages. Its source must be read before
            // the unbinding below; it is then spread over the stages that have a texture
            // environment without coordinate generation.
            const int source = channels.GetSourceForTarget(kVertexCompTexCoord);
            if (source != kShaderChannelNone)
            {
                for (size_t i = 0; i < stages.size(); ++i)
                {
                    const TexEnv* env = sheet ? sheet->GetTexEnv(stages[i].textureProperty) : nullptr;
                    if (env && env->GetTexGenMode() == kTexGenNone)
                        channels.Bind(source, kVertexCompTexCoord0 + static_cast<int>(i));
                }
                channels.Unbind(kVertexCompTexCoord);
            }
            channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        }
    }
    else
        CalculateFixedFunctionChannels(sheet);
    return channels.sourceMap | programChannels;
}

bool Pass::ReapplyProgramValues(const PropertySheet* sheet, int objectInstanceID, const ChannelAssigns*& out)
{
    // A grab pass has no program values to refresh and must go through ApplyPass. The output is
    // written only when this returns true.
    if (kind == kPassGrab)
        return false;
    const ChannelAssigns* variant = nullptr;
    if (!state.ReapplyProgramValues(sheet, objectInstanceID, variant))
        return false;
    GfxDevice& device = GetGfxDevice();
    // Combiners are the fixed-function path, so they are set only when applying the state left no
    // shader active.
    if (!device.IsShaderActive())
        device.SetTextureCombiners(textureCombiners, sheet);
    out = variant != nullptr ? variant : &channels;
    return true;
}

const ChannelAssigns* Pass::ApplyPass(int stateKey, const PropertySheet* sheet, int objectInstanceID)
{
    if (kind != kPassGrab)
    {
        const ChannelAssigns* variant = state.Apply(stateKey, sheet, objectInstanceID);
        GfxDevice& device = GetGfxDevice();
        if (!device.IsShaderActive())
            device.SetTextureCombiners(textureCombiners, sheet);
        // A chosen program variant brings its own channels; the pass's own serve when there is
        // none.
        return variant ? variant : &channels;
    }

    const ShaderRuntimeHooks& hooks = GetShaderRuntimeHooks();
    if (!hooks.hasCurrentCamera || !hooks.hasCurrentCamera() || !hooks.takeGrabTexture)
        return nullptr;
    void* texture = nullptr;
    // An unnamed grab returns the previous texture before taking another, so at most one is held,
    // and copies the pixels on each apply.
    if (grabTexture == -1)
    {
        if (gUnnamedGrab && hooks.giveBackGrabTexture)
            hooks.giveBackGrabTexture(gUnnamedGrab);
        gUnnamedGrab = texture = hooks.takeGrabTexture();
        if (texture && hooks.grabPixels)
            hooks.grabPixels(texture);
    }
    else
    {
        for (const auto& named : gNamedGrabs)
        {
            if (named.first == grabTexture)
                texture = named.second;
        }
        // A named texture is grabbed on first use and shared by later passes with the same id
        // until the list is emptied. A failed take is not recorded, so the next apply tries again.
        if (!texture)
        {
            texture = hooks.takeGrabTexture();
            if (texture)
            {
                gNamedGrabs.emplace_back(grabTexture, texture);
                if (hooks.grabPixels)
                    hooks.grabPixels(texture);
            }
        }
    }
    if (texture && hooks.bindGrabTexture)
    {
        static const int grabTextureID = FastPropertyName("_GrabTexture").index;
        // Binding happens on each apply, including when a named texture is reused without a new
        // grab.
        hooks.bindGrabTexture(texture, grabTexture == -1 ? grabTextureID : grabTexture);
    }
    return nullptr;
}

// --- SubShader

SubShader::SubShader(const SubShader& other)
    : passes(other.passes), usablePasses(static_cast<int>(other.passes.size())), tags(other.tags),
      channelMask(other.channelMask), lod(other.lod), castsShadows(other.castsShadows),
      shadowCasterPass(other.shadowCasterPass), shadowCollectorPass(other.shadowCollectorPass)
{
    // The copied list holds bare pointers; each needs its own reference to balance the Release in
    // the destructor.
    for (Pass* pass : passes)
        pass->Retain();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

// Rebuilds the path flags, shadow pass indices and queue from the tags of the subshader and its
// passes. Must run again after a copy or a change to the pass list, since the indices and flags
// describe that list.
void SubShader::ParseTags()
{
    pathFlags = 0;
    forwardAddShadows = false;
    bool sawAlways = false;
    for (Pass* pass : passes)
    {
        switch (pass->ParseTags())
        {
        case kLightModeVertex:
            pathFlags |= 1 << kPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            pathFlags |= 1 << kPathVertexLitLightmapped;
            break;
        case kLightModeForwardBase:
            pathFlags |= 1 << kPathForward;
            break;
        case kLightModePrepassBase:
        case kLightModePrepassFinal:
            pathFlags |= 1 << kPathDeferredLighting;
            break;
        case kLightModeForwardAdd:
            hasForwardAdd = true;
            // The presence of the SHADOWSUPPORT tag is enough; its value is not looked at.
            if (pass->state.HasShadowVariants() || pass->tags.count(GetShaderTagID("SHADOWSUPPORT")) != 0)
                forwardAddShadows = true;
            break;
        case kLightModeAlways:
            sawAlways = true;
            break;
        default:
            break;
        }
    }
    // Plain Always passes serve the vertex-lit and forward paths, flags 1 | 4 = 5, but only if no
    // pass claimed a path. Shadow and ForwardAdd passes set no path flag and so do not prevent
    // this.
    if (pathFlags == 0 && sawAlways)
        pathFlags = (1 << kPathVertexLit) | (1 << kPathForward);
    shadowCasterPass = FindLightModePass(kLightModeShadowCaster);
    shadowCollectorPass = FindLightModePass(kLightModeShadowCollector);
    if (TagIsTrue(tags, "ForceNoShadowCasting"))
        castsShadows = false;
    // -1 means no queue of its own; GetSubShaderRenderQueue then answers the shader's queue.
    renderQueue = -1;
    std::string value;
    if (FindTagValue(tags, "QUEUE", value))
    {
        int queue = 0;
        if (ParseQueue(value, queue))
            renderQueue = queue;
        else
            ErrorString(("Undefined Queue: '" + value + "'").c_str());
    }
}

// Looks at the LIGHTMODE tag itself, not the parsed mode, so a pass that is Vertex merely because
// lighting is on is not found. The first match wins; -1 when there is none.
int SubShader::FindLightModePass(int lightMode) const
{
    for (size_t i = 0; i < passes.size(); ++i)
    {
        std::string value;
        if (FindTagValue(passes[i]->tags, "LIGHTMODE", value) && Upper(value) == kLightModeNames[lightMode])
            return static_cast<int>(i);
    }
    return -1;
}

// Takes a reference of its own; the caller keeps the one it had. Later passes move up by one, so
// stored pass indices are out of date until ParseTags runs.
void SubShader::InsertPassAtFront(Pass* pass)
{
    passes.insert(passes.begin(), pass);
    pass->Retain();
    ++usablePasses;
}

void SubShader::AddPass(Pass* pass)
{
    passes.push_back(pass);
    pass->Retain();
    ++usablePasses;
}

void SubShader::CollectPassesNamed(const std::string& passName, std::vector<Pass*>& out) const
{
    for (Pass* pass : passes)
    {
        if (pass->name == passName)
        {
            // Each appended pass carries a reference that now belongs to the caller. The output
            // list is added to, not cleared.
            pass->Retain();
            out.push_back(pass);
        }
    }
}

void SubShader::ComputeChannelMask(const PropertySheet* sheet)
{
    channelMask = 0;
    // GetChannels may also settle the pass's channel bindings, so this does more than gather bits.
    for (Pass* pass : passes)
        channelMask |= pass->GetChannels(sheet);
}

void SubShader::ReleaseGPUObjects()
{
    for (Pass* pass : passes)
        pass->ReleaseGPUObjects();
}

// --- IntShader

IntShader::IntShader() = default;

// The subshaders are owned outright, while the property sheet and the passes are shared and merely
// lose a reference.
IntShader::~IntShader()
{
    if (defaultProperties)
        defaultProperties->Release();
    for (SubShader* subShader : subShaders)
        delete subShader;
}

void IntShader::SelectSubShaderByLOD()
{
    // Must come first: the search below reads the path flags this sets.
    for (SubShader* subShader : subShaders)
        subShader->ParseTags();
    const int limit = maximumLOD != -1 ? maximumLOD : GetGlobalMaximumShaderLOD();
    int active = -1;
    for (int path = 0; path < kPathCount; ++path)
    {
        pathSubShaders[path] = -1;
        for (size_t i = 0; i < subShaders.size(); ++i)
        {
            if (subShaders[i]->lod > limit)
                continue;
            // Independent of paths: the first subshader within the limit becomes the active one,
            // even if it serves no path.
            if (active == -1)
                active = static_cast<int>(i);
            if ((subShaders[i]->pathFlags & (1 << path)) != 0)
            {
                pathSubShaders[path] = static_cast<int>(i);
                break;
            }
        }
    }
    // A path is served only by a subshader no better one already serves for an
    // earlier path; the lightmapped vertex-lit path is exempt.
    for (int path : {kPathVertexLit, kPathForward, kPathDeferredLighting})
    {
        if (pathSubShaders[path] == -1)
            continue;
        // With subshader 0 serving vertex-lit and forward and subshader 1 serving deferred,
        // deferred starts at 1, finds vertex-lit at 0 and is dropped to -1. Had deferred been
        // served by 0 and the others by 1, all would stay.
        for (int earlier = 0; earlier < path; ++earlier)
        {
            if (pathSubShaders[earlier] != -1 && pathSubShaders[earlier] < pathSubShaders[path])
            {
                pathSubShaders[path] = -1;
                break;
            }
        }
    }
    // Falls back to the first subshader when all exceed the limit. With no subshaders 0 is not a
    // valid index, hence the early return below and the range check in GetTag.
    activeSubShader = active == -1 ? 0 : active;

    renderQueue = kGeometryQueue;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const SubShader& chosen = *subShaders[activeSubShader];
    std::string value;
    if (FindTagValue(chosen.tags, "QUEUE", value))
    {
        int queue = 0;
        if (ParseQueue(value, queue))
            renderQueue = queue;
        else
            ErrorString(("Undefined Queue: '" + value + "'").c_str());
    }
    ignoreProjector = TagIsTrue(chosen.tags, "IGNOREPROJECTOR");
}

// Answers the id of the tag's value, or -1. Without activeOnly the first subshader that has the
// tag decides, whether or not it is the active one.
int IntShader::GetTag(int tagID, bool activeOnly) const
{
    if (activeOnly)
    {
        if (activeSubShader >= static_cast<int>(subShaders.size()))
            return -1;
        const auto found = subShaders[activeSubShader]->tags.find(tagID);
        return found == subShaders[activeSubShader]->tags.end() ? -1 : found->second;
    }
    for (const SubShader* subShader : subShaders)
    {
        const auto found = subShader->tags.find(tagID);
        if (found != subShader->tags.end())
            return found->second;
    }
    return -1;
}

int IntShader::GetSubShaderRenderQueue(int index) const
{
    const int queue = subShaders[index]->renderQueue;
    return queue == -1 ? renderQueue : queue;
}

const char* IntShader::GetDependencyShaderName(const std::string& dependencyName) const
{
    for (const auto& dependency : dependencies)
    {
        // The returned text belongs to the dependency list and is valid only while that entry
        // stays unchanged.
        if (dependency.first == dependencyName)
            return dependency.second.c_str();
    }
    return nullptr;
}

PropertySheet* IntShader::CreatePropertySheet() const
{
    // The caller owns the new sheet; changing it leaves the shader's defaults alone because it is
    // built as a copy.
    return defaultProperties ? new PropertySheet(*defaultProperties) : new PropertySheet();
}

void IntShader::ReleaseGPUObjects()
{
    for (SubShader* subShader : subShaders)
        subShader->ReleaseGPUObjects();
}

void IntShader::CreateDeviceStates(int key, const PropertySheet* sheet)
{
    for (SubShader* subShader : subShaders)
    {
        // Only the leading usable passes get states; the second bound keeps the index inside the
        // list should the count be larger.
        for (int i = 0; i < subShader->usablePasses && i < static_cast<int>(subShader->passes.size()); ++i)
            subShader->passes[i]->state.GetOrCreateDeviceStates(key, sheet);
    }
}
}
