/*
 * Turns shader text into a runtime IntShader: the text is parsed into a tree, the subshaders and
 * passes of the tree are copied into runtime form, and what the graphics device cannot run is then
 * taken out. Control runs top down from ParseShaderAndCreate, and the properties a pass reads are
 * noted on the way, both in the pass and in a list shared by its subshader. Fallback subshaders
 * are appended after the shader's own and before the support check, so both go through the same
 * filter. The ShaderErrors argument may be null, and messages meant for it are then dropped.
 */
#include "Runtime/graphics/shaderruntime/ShaderBuilder.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/ShaderLanguage/ToUpper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

#include <algorithm>

namespace Prismal
{
namespace
{
// Bytes one dependency adds to propertyDependencyBytes, chosen by how the property is used and not
// by its declared type.
constexpr int kFloatBytes = 4;
constexpr int kVectorBytes = 16;
constexpr int kMatrixBytes = 64;
constexpr int kTextureBytes = 80;

const char* ShaderName()
{
    return GetCurrentShaderName().c_str();
}

// The pass's dependency set and the subshader's first-use list.
struct Dependencies
{
    Pass& pass;
    std::vector<int>& subShaderList;

    // Ids of -1 (no property) and builtin ids are skipped. Bytes count once per pass, at the size
    // of the first use: a property read as a float by two states adds 4, not 8. The subshader list
    // is searched separately, since an id new to this pass may already have come from an earlier
    // one; the linear search keeps the list free of duplicates and in first-use order.
    void Add(int id, int bytes)
    {
        if (id == -1 || FastPropertyName::IsBuiltin(id))
            return;
        if (pass.propertyDependencies.insert(id).second)
            pass.propertyDependencyBytes += bytes;
        if (std::find(subShaderList.begin(), subShaderList.end(), id) == subShaderList.end())
            subShaderList.push_back(id);
    }
    // Hands the value back unchanged, so that BuildPass can copy a field and record its property
    // in one expression.
    ParserValue Value(const ParserValue& value)
    {
        Add(value.propertyID, kFloatBytes);
        return value;
    }
    // A color can be bound as a whole, by channel, or both. A whole property adds 16 bytes, and a
    // channel with its own property adds 4 more; a constant color has -1 throughout and adds
    // nothing.
    ParserColor Color(const ParserColor& color)
    {
        if (color.wholePropertyID != -1)
            Add(color.wholePropertyID, kVectorBytes);
        for (const ParserValue* channel : {&color.r, &color.g, &color.b, &color.a})
            Add(channel->propertyID, kFloatBytes);
        return color;
    }
};

// Gives an empty string when the tag is absent. The value is upper-cased, so callers must compare
// with upper-case literals: a tag written "ShadowCaster" matches "SHADOWCASTER".
std::string UpperTagValue(const ParserTagMap& tags, const char* tagName)
{
    const auto found = tags.find(GetShaderTagID(tagName));
    if (found == tags.end())
        return std::string();
    return ToUpper(GetShaderTagName(found->second));
}

bool IsShadowPass(const Pass& pass)
{
    const std::string mode = UpperTagValue(pass.tags, "LIGHTMODE");
    return mode == "SHADOWCASTER" || mode == "SHADOWCOLLECTOR";
}

// The message goes through "%s" and is not used as the format itself, because shader and pass
// names in it may contain percent signs.
void PrintUnsupported(const std::string& message)
{
    PrintConsole("WARNING: Shader ");
    PrintConsole("%s", message.c_str());
}

// The message with its first "%s" replaced by a and the second by b.
std::string Format(const char* format, const char* a, const char* b = "")
{
    std::string result;
    const char* args[] = {a, b};
    int next = 0;
    for (const char* p = format; *p; ++p)
    {
        // Only the first two "%s" are replaced; a third one, or any other percent sign, is copied
        // as it stands. Inserted text is not scanned again, so a name that contains "%s" does no
        // harm.
        if (p[0] == '%' && p[1] == 's' && next < 2)
        {
            result += args[next++];
            ++p;
        }
        else
            result += *p;
    }
    return result;
}

// Stores one declared property's default in the sheet under its name's id. Floats and ranges use
// only v[0], colors and vectors use all four numbers, and an unlisted type leaves the sheet
// untouched.
void AddDefaultProperty(PropertySheet& sheet, const ParserProperty& property)
{
    const int id = FastPropertyName(property.name.c_str()).index;
    const float* v = property.defaultValue;
    switch (property.type)
    {
    case kParserPropertyColor:
        sheet.AddColorProperty(id);
        sheet.SetVectorXYZW(id, v[0], v[1], v[2], v[3]);
        break;
    case kParserPropertyVector:
        sheet.SetVectorXYZW(id, v[0], v[1], v[2], v[3]);
        break;
    case kParserPropertyFloat:
    case kParserPropertyRange:
        sheet.SetFloat(id, v[0]);
        break;
    case kParserPropertyTexture:
    {
        // The entry may already hold a TexEnv if the same name was declared before, so the old one
        // is deleted before the new pointer replaces it. The entry's scale and offset value is
        // then handed to the new TexEnv, which starts without it.
        PropertySheet::TextureEntry& entry = sheet.GetOrCreateTexEnv(id);
        TexEnv* env =
            new TexEnv(property.matrixName, property.defaultTextureName, property.dimension, property.texGenMode);
        env->SetOwner(&sheet);
        delete entry.texEnv;
        entry.texEnv = env;
        env->SetScaleOffsetValue(entry.scaleOffsetValue);
        break;
    }
    default:
        break;
    }
}
} // namespace

IntShader* ParseShaderAndCreate(const char* text, size_t length, void* shaderList, bool useList,
                                std::unique_ptr<ParserShader>* outTree, ShaderErrors* errors, int platform)
{
    // Transient errors of an earlier run are cleared first; otherwise the HasShaderErrors test
    // below could stop this build for an old reason.
    if (errors)
        RemoveTransientShaderErrors(*errors);
    std::unique_ptr<ParserShader> tree = ParseShader(text, length, platform, errors);
    // Emptied before the parse result is tested, so a failed parse never leaves the caller with
    // the tree of a previous call.
    if (outTree)
        outTree->reset();
    if (!tree)
        return nullptr;
    // The reference stays valid after the move below, because moving a unique_ptr changes the
    // owner and not the address of the tree. Without outTree, the local pointer keeps the tree
    // alive until the function returns.
    const ParserShader& parsed = *tree;
    if (outTree)
        *outTree = std::move(tree);
    // Comes after the tree is handed over, so the caller gets it even when errors stop the build.
    // With a null errors pointer nothing is tested here and any tree the parser made is built.
    if (errors && HasShaderErrors(*errors))
        return nullptr;
    IntShader* shader = BuildIntShader(parsed, shaderList, useList, errors);
    if (!shader)
        return nullptr;
    // The list already includes subshaders taken from the fallback, so it is empty only if neither
    // the shader nor its fallback has one that can run. The result is then null in either case;
    // with fallbackOff set, no error is added.
    if (!shader->subShaders.empty())
        return shader;
    if (!parsed.fallbackOff && errors)
        AddShaderError(*errors, "No subshaders can run on this graphics card", -1, true, false);
    delete shader;
    return nullptr;
}

IntShader* BuildIntShader(const ParserShader& parsed, void* shaderList, bool useList, ShaderErrors* errors)
{
    IntShader* shader = new IntShader();
    // A shader that names itself as fallback gets an error, but the build goes on. Its fallback
    // stays unset, so ResolveFallback returns at once and does not append the shader's own
    // subshaders again.
    if (!parsed.fallback.empty() && parsed.fallback == parsed.name)
    {
        if (errors)
            AddShaderError(*errors, Format("can't fallback to the same shader name '%s'", parsed.name.c_str()), 0,
                           true, false);
    }
    else
        shader->fallback = parsed.fallback;
    shader->customEditor = parsed.customEditor;
    shader->dependencies = parsed.dependencies;

    // Made even when no properties are declared, since the support check and the dependency pass
    // below are both given this sheet.
    shader->defaultProperties = new PropertySheet();
    for (const ParserProperty& property : parsed.properties)
        AddDefaultProperty(*shader->defaultProperties, property);

    shader->subShaders.reserve(parsed.subShaders.size());
    for (const std::unique_ptr<ParserSubShader>& parsedSub : parsed.subShaders)
    {
        // A null subshader is left out and the build continues with the next one, so one broken
        // UsePass costs only its own subshader.
        if (SubShader* subShader = BuildSubShader(*parsedSub, shaderList, useList, errors))
            shader->subShaders.push_back(subShader);
    }
    // Must run before the removal step: subshaders appended later would never be checked against
    // the device.
    shader->ResolveFallback(shaderList, useList);
    shader->ResolveDependenciesAndRemoveUnsupported(shaderList, useList, errors);
    return shader;
}

// Copies the passes in their written order. Normal and grab passes each give one pass, while a
// UsePass can bring in several. If a UsePass brings in none, the whole subshader is dropped.
SubShader* BuildSubShader(const ParserSubShader& parsed, void* shaderList, bool useList, ShaderErrors* errors)
{
    SubShader* subShader = new SubShader();
    subShader->passes.reserve(parsed.passes.size());
    for (const std::unique_ptr<ParserBasePass>& parsedPass : parsed.passes)
    {
        if (parsedPass->type == kParserPassNormal)
        {
            Pass* pass = BuildPass(static_cast<const ParserPass&>(*parsedPass), errors, subShader->stateProperties);
            subShader->passes.push_back(pass);
            ++subShader->usablePasses;
            continue;
        }
        if (parsedPass->type == kParserPassGrab)
        {
            subShader->passes.push_back(BuildGrabPass(static_cast<const ParserGrabPass&>(*parsedPass)));
            ++subShader->usablePasses;
            continue;
        }

        const std::string& name = static_cast<const ParserUsePass&>(*parsedPass).name;
        // The last slash splits the name, because shader names may contain slashes too:
        // "Legacy/Diffuse/BASE" means pass "BASE" of shader "Legacy/Diffuse". A slash at position
        // 0 would leave an empty shader name and counts as an error.
        const size_t slash = name.rfind('/');
        size_t added = 0;
        if (slash == std::string::npos || slash == 0)
        {
            if (errors)
                AddShaderError(*errors, "UsePass: unable to separate shader/passname part in '" + name + "'", -1,
                               false, false);
        }
        else if (const IntShader* used = FindShaderByName(name.substr(0, slash), shaderList, useList))
        {
            // Only the first subshader of the other shader is searched, even if a later one has a
            // pass of that name.
            if (!used->subShaders.empty())
            {
                std::vector<Pass*> found;
                used->subShaders[0]->CollectPassesNamed(name.substr(slash + 1), found);
                subShader->passes.insert(subShader->passes.end(), found.begin(), found.end());
                added = found.size();
                subShader->usablePasses += static_cast<int>(added);
            }
        }
        // Covers a malformed name, an unknown shader, a shader without subshaders and a pass name
        // that matches nothing. Only the malformed name has added an error; the others end here
        // without a message.
        if (added == 0)
        {
            delete subShader;
            return nullptr;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}

// Copies the parsed state field by field, then channels, programs and texture stages. The order of
// the copies matters: it fixes the first-use order of ids in subShaderStateProperties, which
// passes of one subshader share.
Pass* BuildPass(const ParserPass& parsed, ShaderErrors* errors, std::vector<int>& subShaderStateProperties)
{
    Pass* pass = new Pass(kPassNormal);
    Dependencies deps{*pass, subShaderStateProperties};
    const ParserShaderState& in = parsed.state;
    ShaderState& out = pass->state;
    out.alphaTestRef = deps.Value(in.alphaTestRef);
    out.shininess = deps.Value(in.shininess);
    out.color = deps.Color(in.color);
    out.diffuse = deps.Color(in.diffuse);
    out.ambient = deps.Color(in.ambient);
    out.specular = deps.Color(in.specular);
    out.emission = deps.Color(in.emission);
    out.stencilRef = deps.Value(in.stencilRef);
    out.lighting = in.lighting;
    out.separateSpecular = in.separateSpecular;
    out.fogStart = deps.Value(in.fogStart);
    out.fogEnd = deps.Value(in.fogEnd);
    out.fogDensity = deps.Value(in.fogDensity);
    out.fogColor = deps.Color(in.fogColor);
    out.fogMode = in.fogMode;
    out.colorMaterial = in.colorMaterial;
    out.blendSrc = deps.Value(in.blendSrc);
    out.blendDst = deps.Value(in.blendDst);
    out.blendSrcAlpha = deps.Value(in.blendSrcAlpha);
    out.blendDstAlpha = deps.Value(in.blendDstAlpha);
    out.blendOp = deps.Value(in.blendOp);
    out.blendOpAlpha = deps.Value(in.blendOpAlpha);
    out.colorMask = deps.Value(in.colorMask);
    out.alphaTestFunc = deps.Value(in.alphaTestFunc);
    out.alphaToMask = deps.Value(in.alphaToMask);
    out.zWrite = deps.Value(in.zWrite);
    out.zTest = deps.Value(in.zTest);
    out.cull = deps.Value(in.cull);
    out.offsetUnits = deps.Value(in.offsetUnits);
    out.offsetFactor = deps.Value(in.offsetFactor);
    out.stencilReadMask = deps.Value(in.stencilReadMask);
    out.stencilWriteMask = deps.Value(in.stencilWriteMask);
    // Values inside braces are evaluated from left to right, so the first-use order stays defined
    // here. Function arguments in parentheses would not guarantee that.
    out.stencil = {deps.Value(in.stencilComp), deps.Value(in.stencilPass), deps.Value(in.stencilFail),
                   deps.Value(in.stencilZFail)};
    out.stencilFront = {deps.Value(in.stencilCompFront), deps.Value(in.stencilPassFront),
                        deps.Value(in.stencilFailFront), deps.Value(in.stencilZFailFront)};
    out.stencilBack = {deps.Value(in.stencilCompBack), deps.Value(in.stencilPassBack), deps.Value(in.stencilFailBack),
                       deps.Value(in.stencilZFailBack)};
    // Called once the value fields above are filled in; a state field assigned below this line
    // would come too late for it.
    out.GetOrCreateDeviceStates(0, GetGlobalProperties());

    for (int target = 0; target < kParserChannelTargetCount; ++target)
    {
        // Bit n of targetMask says that target n has a source; a mask of 5 binds targets 0 and 2.
        // Entries of sourceOfTarget without their bit are not read.
        if ((in.channels.targetMask & (1 << target)) != 0)
            pass->channels.Bind(in.channels.sourceOfTarget[target], target);
    }
    pass->tags = in.tags;
    pass->name = in.name;

    // One record collects the names used by all programs of the pass, so it has to live outside
    // the loop.
    UsedPropertyNames used;
    for (int type = 0; type < kParserProgramTypeCount; ++type)
    {
        if (!parsed.programs[type])
            continue;
        Program* program = Program::Build(*parsed.programs[type], type, in.gpuProgramID, errors, &used);
        pass->programChannels |= out.SetProgram(type, program);
        // Drops the reference held here since Build; from now on the program is reached through
        // the pass state.
        program->Release();
    }
    // Program properties are added with 0 bytes, as their sizes come in one sum from valueBytes.
    // An id already noted by the state above keeps its earlier count.
    for (int id : used.names)
        deps.Add(id, 0);
    pass->propertyDependencyBytes += used.valueBytes;

    pass->stages.reserve(parsed.texStages.size());
    for (const ParserTexStage& stage : parsed.texStages)
    {
        ParserTexStage record;
        record.textureProperty = stage.textureProperty;
        deps.Add(stage.textureProperty, kTextureBytes);
        record.matrixProperty = stage.matrixProperty;
        deps.Add(stage.matrixProperty, kMatrixBytes);
        record.colorCombiner = stage.colorCombiner;
        record.alphaCombiner = stage.alphaCombiner;
        // Without a constant color the record keeps its default one and no color dependency is
        // noted.
        if (stage.hasConstantColor)
        {
            record.constantColor = deps.Color(stage.constantColor);
            record.hasConstantColor = true;
        }
        pass->stages.push_back(record);
    }
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // An unnamed grab has texture id -1 instead of the id of an empty name.
    pass->grabTexture = parsed.textureName.empty() ? -1 : FastPropertyName(parsed.textureName.c_str()).index;
    return pass;
}

// Not just a query: for a normal pass, the first successful call also creates the texture
// combiners. ShaderName() in the messages is the current shader, which need not be the one a
// reused pass was written in.
bool Pass::IsSupported(const PropertySheet* sheet)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    if (kind == kPassGrab)
        return caps.hasRenderToTexture && caps.npotRenderTextureSupport >= 1;
    if (kind != kPassNormal)
        return false;
    const bool hasVertex = state.GetProgram(kShaderVertex) != nullptr;
    const bool hasFragment = state.GetProgram(kShaderFragment) != nullptr;
    // Without fixed-function hardware both a vertex and a fragment program are required; having
    // just one is not enough.
    if (!caps.hasFixedFunction && (!hasVertex || !hasFragment))
    {
        PrintUnsupported(Format("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n",
                                ShaderName(), name.c_str()));
        return false;
    }
    if (!state.IsSupported())
    {
        PrintUnsupported(Format("Unsupported: '%s' - Pass '%s' shader state not supported\n", ShaderName(),
                                name.c_str()));
        return false;
    }
    // Combiners from an earlier call are kept, so a repeated check does not create a second set.
    // The program and state tests above still run each time.
    if (textureCombiners)
        return true;
    (void)sheet;
    // Built in a member, so the stage array handed to the device lives on with the pass. A failed
    // creation leaves textureCombiners null, and the next call starts over.
    combinerStages.assign(stages.size(), TextureCombinerStage());
    for (size_t i = 0; i < stages.size(); ++i)
    {
        TextureCombinerStage& stage = combinerStages[i];
        stage.textureName.index = stages[i].textureProperty;
        // The flags word carries the matrix property, -1 for none.
        stage.textureFlags = static_cast<uint32_t>(stages[i].matrixProperty);
        stage.colorCombiner = static_cast<uint32_t>(stages[i].colorCombiner);
        stage.alphaCombiner = static_cast<uint32_t>(stages[i].alphaCombiner);
        const ParserColor& c = stages[i].constantColor;
        stage.constantColor.r = {c.r.value, c.r.propertyID};
        stage.constantColor.g = {c.g.value, c.g.propertyID};
        stage.constantColor.b = {c.b.value, c.b.propertyID};
        stage.constantColor.a = {c.a.value, c.a.propertyID};
        stage.constantColor.colorPropertyID = c.wholePropertyID;
    }
    textureCombiners = GetGfxDevice().CreateTextureCombiners(static_cast<int>(combinerStages.size()),
                                                             combinerStages.data());
    if (!textureCombiners)
    {
        PrintUnsupported(Format("Unsupported: '%s' - Invalid texture combiner\n", ShaderName()));
        return false;
    }
    return true;
}

// Returns false when the whole subshader must go; the caller then deletes it, so an early return
// may leave the list half processed. A subshader without passes counts as supported.
bool SubShader::RemoveUnsupportedPasses(const PropertySheet* sheet)
{
    if (passes.empty())
        return true;
    const bool fixedFunction = GetGraphicsCaps().hasFixedFunction;
    bool removed = false;
    for (size_t i = 0; i < passes.size();)
    {
        Pass* pass = passes[i];
        if (pass->IsSupported(sheet))
        {
            ++i;
            continue;
        }
        // An unsupported shadow pass stays in the list and only lowers the usable count, so it
        // cannot make the subshader fail.
        if (IsShadowPass(*pass))
        {
            --usablePasses;
            ++i;
            continue;
        }
        // With fixed function, any unsupported pass that is not a shadow pass rejects the
        // subshader at once. The exception is VERTEXLMRGBM, which is dropped without setting
        // removed, so the closing checks are skipped for it.
        if (fixedFunction)
        {
            if (UpperTagValue(pass->tags, "LIGHTMODE") != "VERTEXLMRGBM")
                return false;
        }
        else
        {
            PrintUnsupported(Format("Unsupported: '%s' - Pass '%s' removed.\n", ShaderName(), pass->name.c_str()));
            removed = true;
        }
        pass->Release();
        // The next pass moves into slot i, so i is not advanced here.
        passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(i));
        --usablePasses;
    }
    if (!removed)
        return true;
    if (passes.empty())
    {
        PrintUnsupported(Format("Unsupported: '%s' - All passes removed\n", ShaderName()));
        return false;
    }
    // After a removal the subshader survives only if shadow passes are all that is left. For
    // example, {bad, shadow} keeps the shadow pass and asks for a default pass, while {good, bad}
    // is rejected although one pass could run.
    for (const Pass* pass : passes)
    {
        if (!IsShadowPass(*pass))
        {
            PrintUnsupported(Format("Unsupported: '%s' - Has unsupported passes\n", ShaderName()));
            return false;
        }
    }
    needsDefaultPass = true;
    return true;
}

// Copies the subshaders of the fallback to the end of the list, behind the shader's own. A missing
// fallback is only logged, and the shader goes on with what it has.
void IntShader::ResolveFallback(void* shaderList, bool useList)
{
    if (fallback.empty())
        return;
    const IntShader* found = FindShaderByName(fallback, shaderList, useList);
    if (!found)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", ShaderName(), fallback.c_str());
        return;
    }
    for (const SubShader* subShader : found->subShaders)
        subShaders.push_back(new SubShader(*subShader));
}

void IntShader::ResolveDependenciesAndRemoveUnsupported(void* shaderList, bool useList, ShaderErrors*)
{
    // A dependency that cannot be found is only logged and removes nothing.
    for (const auto& [dependencyName, shaderName] : dependencies)
    {
        if (!FindShaderByName(shaderName, shaderList, useList))
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", ShaderName(), dependencyName.c_str(),
                         shaderName.c_str());
    }
    // Runs from the back, so erasing an entry shifts only those already visited. The decrement
    // sits in the test because an unsigned index cannot go below 0.
    for (size_t i = subShaders.size(); i-- > 0;)
    {
        if (!subShaders[i]->RemoveUnsupportedPasses(defaultProperties))
        {
            delete subShaders[i];
            subShaders.erase(subShaders.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Runs after the removal, so rejected subshaders add nothing to the shader's stateProperties.
    for (SubShader* subShader : subShaders)
    {
        subShader->ComputeChannelMask(defaultProperties);
        for (int i = 0; i < subShader->usablePasses && i < static_cast<int>(subShader->passes.size()); ++i)
            subShader->passes[i]->state.CollectPropertyDependencies(defaultProperties, stateProperties);
    }
}
}
