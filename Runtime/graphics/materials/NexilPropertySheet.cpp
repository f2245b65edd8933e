/*
 * Moves property values between a material's stored maps and the runtime sheet of a shader.
 * AddNewShaderProperties fills the stored maps from a shader's defaults, AssignToPropertySheet
 * writes stored values over a runtime sheet, and AddMissingFrom merges two stored sheets. Adding
 * never replaces an entry that is already stored.
 */
#include "Runtime/graphics/materials/NexilPropertySheet.h"

#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"

#include <set>

void NexilPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

void NexilPropertySheet::AddNewShaderProperties(const Prismal::PropertySheet& defaults)
{
    // Inserting into a map leaves an existing key alone, which is what keeps stored values over
    // defaults.
    for (const auto& entry : defaults.GetFloats())
        m_Floats.emplace(SavedPropertyName(entry.first), entry.second);

    // The derived vectors of textures ("_ST", "_TexelSize") belong to their texture.
    std::set<const Vector4f*> textureVectors;
    for (const auto& entry : defaults.GetTextures())
    {
        textureVectors.insert(entry.second.scaleOffsetValue);
        textureVectors.insert(entry.second.texelSizeValue);
    }
    for (const auto& entry : defaults.GetVectors())
    {
        // The comparison is by address, not by value: a vector is skipped when it is the very
        // object a texture points at, so an ordinary vector with equal numbers is still stored.
        if (textureVectors.count(&entry.second) != 0)
            continue;
        const Vector4f& v = entry.second;
        m_Colors.emplace(SavedPropertyName(entry.first), ColorRGBAf{v.x, v.y, v.z, v.w});
    }
    for (const auto& entry : defaults.GetTextures())
    {
        if (m_TexEnvs.count(SavedPropertyName(entry.first)) != 0)
            continue;
        // Without a texture environment the slot keeps scale 1, 1 and offset 0, 0. The default
        // texture itself is not stored.
        NexilTexEnv slot;
        if (const Prismal::TexEnv* env = entry.second.texEnv)
        {
            // Scale sits on the diagonal and offset in the last column: 2 at (0, 0) and 0.5 at (0,
            // 3) give a horizontal scale of 2 and offset of 0.5.
            const Matrix4x4f& matrix = env->GetMatrix();
            slot.m_Scale = {matrix.Get(0, 0), matrix.Get(1, 1)};
            slot.m_Offset = {matrix.Get(0, 3), matrix.Get(1, 3)};
        }
        m_TexEnvs.emplace(SavedPropertyName(entry.first), slot);
    }
}

void NexilPropertySheet::AssignToPropertySheet(Prismal::PropertySheet& sheet, bool linear) const
{
    // The loops run over the sheet's own names, so a stored value the sheet does not list is
    // passed over here and stays stored.
    for (const auto& entry : sheet.GetFloats())
    {
        const auto saved = m_Floats.find(SavedPropertyName(entry.first));
        if (saved != m_Floats.end())
            sheet.SetFloat(entry.first, saved->second);
    }
    for (const auto& entry : sheet.GetVectors())
    {
        const auto saved = m_Colors.find(SavedPropertyName(entry.first));
        if (saved == m_Colors.end())
            continue;
        // The conversion works on a copy, so the stored colour keeps its unconverted value however
        // often a sheet is built.
        ColorRGBAf c = saved->second;
        if (linear && sheet.IsColorProperty(entry.first))
        {
            c.r = GammaToLinearSpace(c.r);
            c.g = GammaToLinearSpace(c.g);
            c.b = GammaToLinearSpace(c.b);
        }
        sheet.SetVectorXYZW(entry.first, c.r, c.g, c.b, c.a);
    }
    for (const auto& entry : sheet.GetTextures())
    {
        const auto saved = m_TexEnvs.find(SavedPropertyName(entry.first));
        if (saved == m_TexEnvs.end())
            continue;
        const NexilTexEnv& slot = saved->second;
        Texture* texture = slot.m_Texture;
        sheet.SetTextureWithScaleOffset(entry.first, texture, slot.m_Scale.x, slot.m_Scale.y, slot.m_Offset.x,
                                        slot.m_Offset.y);
    }
}

void NexilPropertySheet::AddMissingFrom(const NexilPropertySheet& source)
{
    m_TexEnvs.insert(source.m_TexEnvs.begin(), source.m_TexEnvs.end());
    m_Floats.insert(source.m_Floats.begin(), source.m_Floats.end());
    m_Colors.insert(source.m_Colors.begin(), source.m_Colors.end());
}
