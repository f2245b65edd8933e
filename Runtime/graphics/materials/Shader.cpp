/*
 * Turns a shader's text into a runtime shader of subshaders and passes, and answers questions
 * about passes, tags and dependencies from it. Parse replaces the runtime shader, and
 * SetupAfterParse then selects a subshader by LOD and finds the shadow passes, so the two are
 * called in that order. Shaders whose text gives nothing usable point at one shared runtime
 * shader, which must not be deleted through them. Where a runtime shader is dropped to be rebuilt
 * later, m_NeedsParsing is set and EnsureParsed or a reload parses the text again. Bulk reloads
 * and error fallbacks end by having the materials update their hashes.
 */
#include "Runtime/graphics/materials/Shader.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/graphics/shaderruntime/ShaderBuilder.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
// The error shader's instance ID (0 before it is fetched) and its runtime
// shader, which every unusable shader points at and no shader owns.
int s_ErrorShaderID = 0;
Prismal::IntShader* s_DefaultRuntimeShader = nullptr;
int s_GlobalMaximumLOD = Prismal::kNoShaderLODLimit;
// Shaders whose programs were missing this frame, by instance ID (0 for none).
std::vector<int> s_ErrorFallbacks;

int CurrentPlatform()
{
    // Without a device there is no renderer to ask, and parsing still needs a platform.
    return IsGfxDevice() ? int(GetGfxDevice().GetRenderer()) : int(Prismal::kPlatformGLES3);
}

// Keeps the shader language's current-shader name across a nested parse.
class CurrentShaderNameScope
{
public:
    // GetCurrentShaderName gives access to the language's own string, so a copy is needed to put
    // the name back after a nested parse has overwritten it.
    CurrentShaderNameScope() : m_Saved(Prismal::GetCurrentShaderName()) {}
    ~CurrentShaderNameScope() { Prismal::GetCurrentShaderName() = m_Saved; }
    CurrentShaderNameScope(const CurrentShaderNameScope&) = delete;
    CurrentShaderNameScope& operator=(const CurrentShaderNameScope&) = delete;

private:
    std::string m_Saved;
};

template <class Visit> void ForEachLiveShader(Visit visit)
{
    // The pointers are gathered before the first visit, so the visitor works through a fixed list
    // and must not destroy shaders in it.
    std::vector<Object*> shaders;
    Object::FindAllDerivedObjectPointers(Shader::kClassID, &shaders, false);
    for (Object* object : shaders)
        visit(*static_cast<Shader*>(object));
}

// Searches every subshader in order, not only the active one, and returns the first pass whose
// light mode matches. Case is ignored, so "ShadowCaster" in a shader's text matches "SHADOWCASTER"
// here.
Prismal::Pass* FindPassWithLightMode(const Prismal::IntShader* shader, const char* lightMode)
{
    if (shader == nullptr)
        return nullptr;
    // Not kept across calls: the tag registry starts again when the shader language is cleaned up.
    const int lightModeTag = Prismal::GetShaderTagID("LIGHTMODE");
    for (Prismal::SubShader* subShader : shader->subShaders)
    {
        for (Prismal::Pass* pass : subShader->passes)
        {
            const auto tag = pass->tags.find(lightModeTag);
            if (tag != pass->tags.end() && StrICmp(Prismal::GetShaderTagName(tag->second).c_str(), lightMode) == 0)
                return pass;
        }
    }
    return nullptr;
}
} // namespace

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    if (s_DefaultRuntimeShader == nullptr)
        Prismal::InitPrismal();
    // The shared runtime shader is recorded by GetDefault; until that has happened this is null
    // and the shader starts without one.
    m_RuntimeShader = s_DefaultRuntimeShader;
    if (mode == ObjectCreationMode::CreateDefault)
        SetupAfterParse();
}

Shader::~Shader()
{
    DestroyOwnRuntimeShader();
    // The stale ID is forgotten so that GetDefault fetches the error shader again. The shared
    // runtime shader stays recorded, because other shaders may still point at it.
    if (s_ErrorShaderID != 0 && s_ErrorShaderID == GetInstanceID())
        s_ErrorShaderID = 0;
}

void Shader::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Shader::RegisterClass, nullptr, nullptr, nullptr);
}

// This test guards each deletion: the shared runtime shader and null both count as not owned.
bool Shader::OwnsRuntimeShader() const
{
    return m_RuntimeShader != nullptr && m_RuntimeShader != s_DefaultRuntimeShader;
}

// The pointer is cleared in either case, and the shared runtime shader is merely let go. The
// cached shadow passes may point into what is deleted here, so a caller that keeps the shader
// alive has to clear them as well.
void Shader::DestroyOwnRuntimeShader()
{
    if (OwnsRuntimeShader())
        delete m_RuntimeShader;
    m_RuntimeShader = nullptr;
}

// Only the GPU objects go at this stage; the runtime shader itself is deleted by the destructor.
bool Shader::PrepareForDestruction()
{
    if (OwnsRuntimeShader())
        m_RuntimeShader->ReleaseGPUObjects();
    return true;
}

void Shader::AwakeAfterLoad(int awakeMode)
{
    TextAsset::AwakeAfterLoad(awakeMode);
    // A shader read from a file that one woken before it names was parsed then: its text is unchanged.
    if ((awakeMode & (kDidLoadFromDisk | kDidLoadThreaded)) != 0 && !m_NeedsParsing)
        return;
    // Any awake that is not a load from a file gets here whatever m_NeedsParsing says, since the
    // text may have changed.
    const EngineString& text = GetScriptText();
    Parse(text.c_str(), text.size());
    SetupAfterParse();
}

void Shader::AwakeAfterLoadThreaded()
{
    // The constructor left the shared runtime shader in place. Taking it away and setting the flag
    // leaves the parse to AwakeAfterLoad, or to EnsureParsed if another shader asks for this one
    // first.
    if (m_RuntimeShader != nullptr && m_RuntimeShader == s_DefaultRuntimeShader)
    {
        m_RuntimeShader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

// Returns true when the new text gave the shader a runtime shader of its own, and false when it
// ended on the shared one or on none.
bool Shader::SetScriptText(const std::string& text)
{
    AssignScriptText(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse(text.c_str(), text.size());
    SetupAfterParse();
    return OwnsRuntimeShader();
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared before the text is parsed, so an EnsureParsed that reaches this shader while its own
    // parse is running returns at once instead of parsing it again without end.
    m_NeedsParsing = false;
    // The previous runtime shader is gone before the new text is read, so a failed parse cannot
    // return to it and ends on the shared one.
    DestroyOwnRuntimeShader();

    std::unique_ptr<Prismal::ParserShader> tree;
    Prismal::ShaderErrors errors;
    m_RuntimeShader = Prismal::ParseShaderAndCreate(text, length, &m_Dependencies, m_ShaderIsBaked, &tree, &errors,
                                                    CurrentPlatform());
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    // The language's current name is the one the text just declared. FindReferencedShader later
    // compares against this copy.
    m_ParsedName = Prismal::GetCurrentShaderName();
    ReportParseErrors(errors);

    // Without fixed function, an active subshader that needs a default pass gets one in front of
    // its own: the first pass of the shared runtime shader's active subshader. This is skipped
    // while no shared runtime shader is recorded.
    if (!GetGraphicsCaps().hasFixedFunction && m_RuntimeShader != nullptr && s_DefaultRuntimeShader != nullptr &&
        !m_RuntimeShader->subShaders.empty())
    {
        Prismal::SubShader* active = m_RuntimeShader->subShaders[size_t(m_RuntimeShader->activeSubShader)];
        const Prismal::IntShader& fallback = *s_DefaultRuntimeShader;
        if (active->needsDefaultPass && !fallback.subShaders.empty())
        {
            Prismal::SubShader* fallbackActive = fallback.subShaders[size_t(fallback.activeSubShader)];
            if (!fallbackActive->passes.empty())
            {
                PrintConsole("WARNING: Shader ");
                PrintConsole("Unsupported: '%s' - Inserting default pass.\n", m_ParsedName.c_str());
                active->InsertPassAtFront(fallbackActive->passes.front());
            }
        }
    }
    // Two failures lead to the shared runtime shader: nothing was created, or the result has no
    // subshaders. After this block the shader has at least one subshader of its own or points at
    // the shared one, which may still be null.
    if (m_RuntimeShader == nullptr)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ParsedName.c_str());
        m_RuntimeShader = s_DefaultRuntimeShader;
    }
    else if (m_RuntimeShader->subShaders.empty())
    {
        PrintConsole("ERROR: Shader ");
        PrintConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ParsedName.c_str());
        char message[256];
        // The buffer bounds the message, so a very long shader name is cut short.
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ParsedName.c_str());
        ErrorStringObject(message, GetInstanceID());
        // The empty runtime shader belongs to this shader and has to be deleted before the pointer
        // is overwritten, or it would leak.
        DestroyOwnRuntimeShader();
        m_RuntimeShader = s_DefaultRuntimeShader;
    }
}

// A text that does not parse (a damaged asset) is said with the shader's
// file, by the name it was stored under (the text's own name may be the
// damaged part), each error with its line; the warnings stay unsaid.
void Shader::ReportParseErrors(const Prismal::ShaderErrors& errors) const
{
    constexpr int kMaxReported = 8;
    const char* storedName = NamedObject::GetName();
    const std::string file = std::string(storedName[0] != '\0' ? storedName : m_ParsedName.c_str()) + ".shader";
    int reported = 0;
    int unreported = 0;
    for (const Prismal::ShaderError& error : errors)
    {
        if (error.warning)
            continue;
        // Ten errors and three warnings print eight errors and then a closing line that says "2
        // more errors".
        if (reported == kMaxReported)
        {
            ++unreported;
            continue;
        }
        ++reported;
        ErrorStringObject(FormatString("Shader error in '%s': %s at line %d", file.c_str(), error.message.c_str(),
                                       error.line)
                              .c_str(),
                          GetInstanceID());
    }
    if (unreported > 0)
        ErrorStringObject(FormatString("Shader error in '%s': %d more errors", file.c_str(), unreported).c_str(),
                          GetInstanceID());
}

void Shader::SetupAfterParse()
{
    // With no runtime shader the cached passes must be null too, as nothing they could point into
    // exists.
    if (m_RuntimeShader == nullptr)
    {
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        return;
    }
    m_RuntimeShader->SelectSubShaderByLOD();
    FindSpecialPasses();
}

void Shader::FindSpecialPasses()
{
    // Both passes are cached because GetSubShaderSpecialPass and GetSubShaderSpecialPass2 return
    // them for subshaders that name no usable pass of their own. They hold only as long as this
    // runtime shader.
    m_ShadowCasterPass = FindPassWithLightMode(m_RuntimeShader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(m_RuntimeShader, "SHADOWCOLLECTOR");
}

void Shader::EnsureParsed()
{
    if (!m_NeedsParsing)
        return;
    // This may run in the middle of another shader's parse, whose current name has to survive it.
    CurrentShaderNameScope keepName;
    const EngineString& text = GetScriptText();
    Parse(text.c_str(), text.size());
    SetupAfterParse();
}

Shader* Shader::GetDefault()
{
    if (s_ErrorShaderID != 0)
    {
        // Resolving the ID each time, instead of keeping a pointer, notices when the error shader
        // is no longer there and falls through to fetching it again.
        if (Shader* shader = PPtr<Shader>(s_ErrorShaderID))
            return shader;
    }
    Object* found = GetBuiltinResourceManager().GetResource(kClassID, kErrorShaderResourceName);
    if (found == nullptr || !Object::IsDerivedFromClassID(found->GetClassID(), kClassID))
        return nullptr;
    Shader* shader = static_cast<Shader*>(found);
    s_ErrorShaderID = shader->GetInstanceID();
    // Recorded only when none is set: shaders already point at the recorded one, so a second fetch
    // must not replace it.
    if (s_DefaultRuntimeShader == nullptr)
        s_DefaultRuntimeShader = shader->m_RuntimeShader;
    return shader;
}

bool Shader::IsSupported() const
{
    // Compares pointers, so the error shader itself, whose runtime shader is the shared one, also
    // reports false.
    return m_RuntimeShader != s_DefaultRuntimeShader;
}

Prismal::PropertySheet* Shader::CreatePropertySheet() const
{
    // A shader without a runtime shader gives a new, empty sheet instead of null.
    return m_RuntimeShader != nullptr ? m_RuntimeShader->CreatePropertySheet() : new Prismal::PropertySheet();
}

const ChannelAssigns* Shader::SetPass(int subShaderIndex, int passIndex, int stateKey,
                                      const Prismal::PropertySheet* sheet)
{
    // Both indices are tested for being negative before the cast to size_t, which would turn -1
    // into a huge number. The subshader need not be the active one. With two passes, index 2
    // returns null and applies nothing.
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        size_t(subShaderIndex) >= m_RuntimeShader->subShaders.size())
        return nullptr;
    Prismal::SubShader& subShader = *m_RuntimeShader->subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return nullptr;
    return subShader.passes[size_t(passIndex)]->ApplyPass(stateKey, sheet, GetInstanceID());
}

bool Shader::ReapplyPassProgramValues(int subShaderIndex, int passIndex, const Prismal::PropertySheet* sheet,
                                      const ChannelAssigns*& channels)
{
    // These are the same checks as in SetPass, but a bad index gives false and leaves channels
    // untouched.
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        size_t(subShaderIndex) >= m_RuntimeShader->subShaders.size())
        return false;
    Prismal::SubShader& subShader = *m_RuntimeShader->subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return false;
    return subShader.passes[size_t(passIndex)]->ReapplyProgramValues(sheet, GetInstanceID(), channels);
}

int Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->activeSubShader : 0;
}

int Shader::GetPassCount() const
{
    // The empty list is ruled out first because the active index is used below without a check of
    // its own.
    if (m_RuntimeShader == nullptr || m_RuntimeShader->subShaders.empty())
        return 0;
    return int(m_RuntimeShader->subShaders[size_t(m_RuntimeShader->activeSubShader)]->passes.size());
}

Prismal::Pass* Shader::GetSubShaderSpecialPass(int subShaderIndex) const
{
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        size_t(subShaderIndex) >= m_RuntimeShader->subShaders.size())
        return nullptr;
    const Prismal::SubShader& subShader = *m_RuntimeShader->subShaders[size_t(subShaderIndex)];
    // A subshader that casts no shadows gets no pass, even when another subshader of the shader
    // has a caster.
    if (!subShader.castsShadows)
        return nullptr;
    // The subshader's own caster comes first; an index that is negative or out of range leads to
    // the first caster found in the whole shader.
    if (subShader.shadowCasterPass >= 0 && size_t(subShader.shadowCasterPass) < subShader.passes.size())
        return subShader.passes[size_t(subShader.shadowCasterPass)];
    return m_ShadowCasterPass;
}

Prismal::Pass* Shader::GetSubShaderSpecialPass2(int subShaderIndex) const
{
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        size_t(subShaderIndex) >= m_RuntimeShader->subShaders.size())
        return nullptr;
    const Prismal::SubShader& subShader = *m_RuntimeShader->subShaders[size_t(subShaderIndex)];
    // Works like the caster lookup, except that castsShadows plays no part in it.
    if (subShader.shadowCollectorPass >= 0 && size_t(subShader.shadowCollectorPass) < subShader.passes.size())
        return subShader.passes[size_t(subShader.shadowCollectorPass)];
    return m_ShadowCollectorPass;
}

// Compares tag IDs and returns the first match among all subshaders whatever the LOD, or -1.
int Shader::FindSubShaderWithTag(int tagNameID, int tagValueID) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (size_t i = 0; i < m_RuntimeShader->subShaders.size(); ++i)
    {
        const Prismal::ParserTagMap& tags = m_RuntimeShader->subShaders[i]->tags;
        const auto tag = tags.find(tagNameID);
        if (tag != tags.end() && tag->second == tagValueID)
            return int(i);
    }
    return -1;
}

Shader* Shader::GetDependency(const std::string& dependencyName) const
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    for (const auto& dependency : m_RuntimeShader->dependencies)
    {
        if (dependency.first != dependencyName)
            continue;
        // A dependency may be declared with an empty name; the search stops there and reports
        // none.
        if (dependency.second.empty())
            return nullptr;
        // FindReferencedShader may append to the list it is given, so it gets a copy and this
        // const method leaves the shader's own references unchanged.
        std::vector<PPtr<Shader>> dependencies = m_Dependencies;
        return FindReferencedShader(dependency.second, dependencies, m_ShaderIsBaked);
    }
    return nullptr;
}

Shader* Shader::FindReferencedShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    CurrentShaderNameScope keepName;
    if (baked)
    {
        // The old and the current form are tested together in one walk, so the first listed shader
        // that matches either one wins. Asked for " Glossy", a listed shader whose text declares
        // "Specular" is accepted.
        const char* current = ScriptMapper::TranslateLegacyName(name);
        for (const PPtr<Shader>& reference : dependencies)
        {
            Shader* shader = reference;
            if (shader == nullptr)
                continue;
            // m_ParsedName is set by parsing, so a reference that has not been parsed yet must be
            // parsed before its name can be compared.
            shader->EnsureParsed();
            if (shader->m_ParsedName == name || (current != nullptr && shader->m_ParsedName == current))
                return shader;
        }
        // A baked shader relies on its listed references alone; the name lookup of the build is
        // not tried.
        return nullptr;
    }
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    if (shader == nullptr)
        return nullptr;
    shader->EnsureParsed();
    const PPtr<Shader> reference(shader);
    // The reference is added once however often the name occurs, so the list ends up naming each
    // shader found this way.
    if (std::find(dependencies.begin(), dependencies.end(), reference) == dependencies.end())
        dependencies.push_back(reference);
    return shader;
}

void Shader::UnloadAll(std::vector<int>& instanceIDs)
{
    instanceIDs.clear();
    ForEachLiveShader(
        [&instanceIDs](Shader& shader)
        {
            // Every live shader is listed, including those on the shared runtime shader, so that
            // ReloadAll parses their text anew and may give them one of their own.
            instanceIDs.push_back(shader.GetInstanceID());
            if (shader.OwnsRuntimeShader())
            {
                shader.DestroyOwnRuntimeShader();
                shader.m_ShadowCasterPass = nullptr;
                shader.m_ShadowCollectorPass = nullptr;
                shader.m_NeedsParsing = true;
            }
        });
}

void Shader::ReloadAll(const std::vector<int>& instanceIDs)
{
    for (int instanceID : instanceIDs)
    {
        Shader* shader = PPtr<Shader>(instanceID);
        // The caller holds IDs, so a shader destroyed since UnloadAll resolves to null and is
        // passed over. The error shader is left out because its runtime shader is the one the
        // others share.
        if (shader == nullptr || instanceID == s_ErrorShaderID)
            continue;
        const EngineString& text = shader->GetScriptText();
        shader->Parse(text.c_str(), text.size());
        shader->SetupAfterParse();
    }
    // Runs once after the last parse, when no shader in the list is still waiting for its new
    // passes.
    Material::UpdateHashesOfAllMaterials();
}

void Shader::ReloadAllShaders()
{
    std::vector<int> instanceIDs;
    UnloadAll(instanceIDs);
    ReloadAll(instanceIDs);
}

void Shader::SetGlobalMaximumLOD(int level)
{
    if (level == s_GlobalMaximumLOD)
        return;
    s_GlobalMaximumLOD = level;
    // The language receives the new limit before any shader selects its subshader again.
    Prismal::SetGlobalMaximumShaderLOD(level);
    ForEachLiveShader(
        [](Shader& shader)
        {
            if (shader.m_RuntimeShader != nullptr)
                shader.m_RuntimeShader->SelectSubShaderByLOD();
        });
}

int Shader::GetGlobalMaximumLOD()
{
    return s_GlobalMaximumLOD;
}

void Shader::RecordErrorFallback(Shader* shader)
{
    // Only notes the shader, as its passes may be in use at this point; ApplyErrorFallbacks makes
    // the switch later. The same ID may be noted many times.
    s_ErrorFallbacks.push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

const std::vector<int>& Shader::GetErrorFallbacks()
{
    return s_ErrorFallbacks;
}

void Shader::ApplyErrorFallbacks()
{
    if (s_ErrorFallbacks.empty())
        return;
    std::vector<int> recorded;
    // Swapping leaves the member list empty before any shader is switched, so the next recordings
    // start from nothing.
    recorded.swap(s_ErrorFallbacks);
    std::vector<Shader*> switched;
    for (int instanceID : recorded)
    {
        Shader* shader = instanceID != 0 ? static_cast<Shader*>(PPtr<Shader>(instanceID)) : nullptr;
        // This also removes duplicates: for the IDs 7, 7, 0 the first 7 is switched, the second no
        // longer owns a runtime shader, and 0 stands for no shader.
        if (shader == nullptr || !shader->OwnsRuntimeShader())
            continue;
        shader->DestroyOwnRuntimeShader();
        shader->m_RuntimeShader = s_DefaultRuntimeShader;
        shader->m_ShadowCasterPass = nullptr;
        shader->m_ShadowCollectorPass = nullptr;
        switched.push_back(shader);
    }
    // The materials of switched shaders drop hashes of passes that no longer exist.
    if (!switched.empty())
        Material::UpdateHashesOfAllMaterials();
}

void Shader::CleanupDefault(bool withLanguage)
{
    // No shader may keep pointing at the destroyed runtime shader: those that
    // did are parsed again when next needed.
    if (s_DefaultRuntimeShader != nullptr)
    {
        ForEachLiveShader(
            [](Shader& shader)
            {
                if (shader.m_RuntimeShader == s_DefaultRuntimeShader)
                {
                    shader.m_RuntimeShader = nullptr;
                    shader.m_ShadowCasterPass = nullptr;
                    shader.m_ShadowCollectorPass = nullptr;
                    shader.m_NeedsParsing = shader.GetInstanceID() != s_ErrorShaderID;
                }
            });
    }
    delete s_DefaultRuntimeShader;
    // With this null, the next shader constructed calls InitPrismal again.
    s_DefaultRuntimeShader = nullptr;
    // The next GetDefault fetches the error shader again and records its runtime shader.
    s_ErrorShaderID = 0;
    s_ErrorFallbacks.clear();
    // Clearing alone would keep the allocated memory, so it is given back as well.
    s_ErrorFallbacks.shrink_to_fit();
    // With false the language stays up and only the error shader's state is dropped.
    if (withLanguage)
        Prismal::CleanupPrismal();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Shader)
