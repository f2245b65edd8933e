#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/graphics/materials/NexilPropertySheet.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdint>
#include <string>
#include <vector>

struct ChannelAssigns;
class Texture;

namespace Prismal
{
class Pass;
class PropertySheet;
} // namespace Prismal

// A shader with the values of its properties and the keywords it switches on.
// The stored sheet is what files and copies carry; for drawing the material
// builds a runtime sheet from the shader's defaults overwritten by the stored
// values, and a state key from the values the shader's render state reads.
// Setters update the runtime sheet in place and re-hash only what depends on
// the changed name. Main thread only.
class Material : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Material, NamedObject, 21, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Material(MemoryLabel label, ObjectCreationMode mode);
    ~Material() override;

    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    int ReportMemorySize() const override;

    static Material* CreateMaterial(Shader* shader, int hideFlags);
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);
    static Material* GetDefault();
    static Material* GetDefaultDiffuseMaterial();
    // The owner's private copy of the material (the material itself when it already is one).
    static Material* GetInstantiatedMaterial(Material* material, Object* owner, bool noWarning);
    // What makes the copy of a procedural material (class 185) before the
    // material's own fields are copied; null: procedural materials are copied
    // as plain ones (there are none without the procedural module).
    static void SetProceduralCopyMaker(Material* (*make)(Material& source));
    // Every live material re-hashes, after its shaders were parsed again.
    static void UpdateHashesOfAllMaterials();
    // Every live material drops its runtime sheet (before the shader language shuts down).
    static void ClearPropertiesOfAllMaterials();

    Shader* GetShader() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    void SetShader(Shader* shader);
    int GetRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetPassCount() const;
    std::string GetTag(const std::string& tag, bool activeSubShaderOnly, const std::string& defaultValue) const;
    int GetOwner() const { return m_Owner; }

    void SetShaderKeywords(const std::vector<std::string>& names);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    ShaderKeywordSet GetShaderKeywordSet() const { return m_ShaderKeywordSet; }

    void SetFloat(int name, float value);
    float GetFloat(int name);
    void SetColor(int name, const ColorRGBAf& color);
    void SetColorIndexed(int name, int component, float value);
    ColorRGBAf GetColor(int name);
    void SetMatrix(int name, const float values[16]);
    void SetTexture(int name, Texture* texture);
    Texture* GetTexture(int name);
    void SetTextureOffset(int name, const Vector2f& offset);
    void SetTextureScale(int name, const Vector2f& scale);
    void SetTextureScaleOffsetComponent(int name, int component, float value);
    Vector2f GetTextureOffset(int name);
    bool HasProperty(int name);
    void CopyPropertiesFromMaterial(Material& source);

    const ChannelAssigns* SetPass(int passIndex, int subShaderIndex);
    const ChannelAssigns* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex);
    // After SetPassWithShader with the same arguments, when only built-in
    // values (a render loop's per-object lights) and keywords changed since:
    // the pass's programs chosen again and their values prepared, the rest of
    // its set-up left standing. False, having applied nothing, when the pass
    // needs SetPassWithShader again.
    bool ReapplyPassProgramValues(int passIndex, Shader* shader, int subShaderIndex, const ChannelAssigns*& channels);
    const ChannelAssigns* SetCachedPass2WithShader(Shader* shader, int subShaderIndex);
    const ChannelAssigns* SetCachedPassWithShader(Shader* shader, int subShaderIndex);

    void BuildProperties();
    void ClearProperties();
    void UpdateHashes();
    void UpdateHashesForProperty(int name);

    // Built first when missing.
    Prismal::PropertySheet& GetProperties();
    const Prismal::PropertySheet* GetPropertiesIfBuilt() const { return m_Properties; }
    const NexilPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    NexilPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    std::uint32_t GetStateKey() const { return m_StateKey; }
    std::uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    std::uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }

private:
    Shader* GetShaderOrError() const;
    void UpdateKeywordSet();
    void EnsureProperties();
    const ChannelAssigns* ApplyWithKeywords(Shader& shader, Prismal::Pass* pass, int subShaderIndex, int passIndex);

    PPtr<Shader> m_Shader;
    Prismal::PropertySheet* m_Properties = nullptr;
    SInt32 m_CustomRenderQueue = -1;
    int m_Owner = 0;
    NexilPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_ShaderKeywordSet = 0;
    std::uint32_t m_ShadowCollectorHash = 0;
    std::uint32_t m_ShadowCasterHash = 0;
    std::uint32_t m_StateKey = 0;
};

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_SavedProperties, "m_SavedProperties");
    }
    else
    {
        transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
        transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
        transfer.Transfer(m_SavedProperties, "m_SavedProperties");
    }
}
