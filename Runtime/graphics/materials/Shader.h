#pragma once

#include "Runtime/objects/PPtr.h"
#include "Runtime/ShaderLanguage/ShaderErrors.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <string>
#include <utility>
#include <vector>

struct ChannelAssigns;

namespace Prismal
{
class IntShader;
class Pass;
class PropertySheet;
} // namespace Prismal

// A shader asset: its text in the shader language and the runtime shader the
// language builds from it. A shader whose text cannot be used on this device
// points at the shared runtime shader of the error shader instead of owning
// one. Main thread only, except AwakeAfterLoadThreaded, which touches only
// this shader's fields. The class-wide state (the error shader, the shared
// runtime shader, the global level of detail, the fallback list) is unlocked.
class Shader : public TextAsset
{
    NEXIL_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr const char* kErrorShaderResourceName = "Internal-ErrorShader.shader";

    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;

    static void ClassRegistrationStub();

    bool PrepareForDestruction() override;
    void AwakeAfterLoad(int awakeMode) override;
    void AwakeAfterLoadThreaded() override;
    // The name the text declares.
    const char* GetName() const override { return m_ParsedName.c_str(); }

    using TextAsset::SetScriptText;
    // Stores the text and parses it; true when the shader has a runtime shader of its own.
    bool SetScriptText(const std::string& text) override;

    static Shader* GetDefault();
    bool IsSupported() const;
    Prismal::PropertySheet* CreatePropertySheet() const;
    // Applies that pass of that subshader; both indices must be valid.
    const ChannelAssigns* SetPass(int subShaderIndex, int passIndex, int stateKey, const Prismal::PropertySheet* sheet);
    // Prismal::Pass::ReapplyProgramValues of that pass; false for invalid indices.
    bool ReapplyPassProgramValues(int subShaderIndex, int passIndex, const Prismal::PropertySheet* sheet,
                                  const ChannelAssigns*& channels);
    int GetActiveSubShaderIndex() const;
    int GetPassCount() const;
    Prismal::Pass* GetSubShaderSpecialPass(int subShaderIndex) const;
    Prismal::Pass* GetSubShaderSpecialPass2(int subShaderIndex) const;
    Prismal::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Prismal::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    int FindSubShaderWithTag(int tagNameID, int tagValueID) const;
    Shader* GetDependency(const std::string& dependencyName) const;
    static Shader* FindReferencedShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);

    void Parse(const char* text, size_t length);
    void SetupAfterParse();
    void EnsureParsed();

    static void UnloadAll(std::vector<int>& instanceIDs);
    static void ReloadAll(const std::vector<int>& instanceIDs);
    static void ReloadAllShaders();
    static void SetGlobalMaximumLOD(int level);
    static int GetGlobalMaximumLOD();
    static void RecordErrorFallback(Shader* shader);
    static void ApplyErrorFallbacks();
    static const std::vector<int>& GetErrorFallbacks();
    // Destroys the shared runtime shader; withLanguage also cleans up the shader language.
    static void CleanupDefault(bool withLanguage = false);

    Prismal::IntShader* GetRuntimeShader() const { return m_RuntimeShader; }
    bool OwnsRuntimeShader() const;
    bool NeedsParsing() const { return m_NeedsParsing; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    const std::vector<PPtr<Shader>>& GetDependencies() const { return m_Dependencies; }
    // The shaders a baked text's shader names resolve among, as the build that bakes it stores them.
    void SetDependencies(std::vector<PPtr<Shader>> dependencies) { m_Dependencies = std::move(dependencies); }

private:
    void DestroyOwnRuntimeShader();
    void FindSpecialPasses();
    void ReportParseErrors(const Prismal::ShaderErrors& errors) const;

    Prismal::IntShader* m_RuntimeShader = nullptr;
    Prismal::Pass* m_ShadowCasterPass = nullptr;
    Prismal::Pass* m_ShadowCollectorPass = nullptr;
    std::string m_ParsedName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
};

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsWriting())
    {
        // A written shader reads back as baked: its references resolve among its dependencies.
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked");
        transfer.Align();
    }
    else
    {
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
        transfer.Align();
        // Parsed by its awake, or before it, when a shader of the same load names it.
        m_NeedsParsing = true;
    }
}
