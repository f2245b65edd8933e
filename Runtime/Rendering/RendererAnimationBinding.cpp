/*
 * Turns animation curve names into packed 32-bit attributes, and uses those attributes to read and
 * write a renderer's material slots and property values. In both classes GenerateBinding parses
 * the name, BindValue makes the attribute ready for use, and the getters and setters work from the
 * bound attribute alone, without touching the name again. For property curves the BindValue step
 * cannot be skipped: a generated attribute holds a name hash where the readers and writers expect
 * a property ID. A null target object reads as zero and ignores writes.
 */
#include "Runtime/Rendering/RendererAnimationBinding.h"

#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"
#include "Runtime/graphics/materials/Material.h"

#include <cstdlib>

namespace
{
constexpr const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr size_t kMaterialSlotPrefixLength = sizeof(kMaterialSlotPrefix) - 1;
constexpr const char kMaterialPropertyPrefix[] = "material.";
constexpr size_t kMaterialPropertyPrefixLength = sizeof(kMaterialPropertyPrefix) - 1;
constexpr uint32_t kPropertyMask = 0x0FFFFFFFu;

uint32_t PropertyOf(uint32_t attribute)
{
    return attribute & kPropertyMask;
}
int ComponentOf(uint32_t attribute)
{
    // The mask drops the kind bits, which the shift leaves just above the component: 0x50000000 >>
    // 28 is 5, and 5 & 3 is component 1.
    return int((attribute >> 28) & 3u);
}
uint32_t KindOf(uint32_t attribute)
{
    return attribute >> 30;
}
// A name no property has binds to 0x0FFFFFFF, which matches nothing.
int PropertyID(uint32_t attribute)
{
    return int(PropertyOf(attribute));
}
} // namespace

void RendererAnimationBinding::SetPPtrValue(const CurveTarget& bound, int32_t instanceID) const
{
    auto* renderer = static_cast<Renderer*>(bound.targetObject);
    // SetMaterial does not check its index, so the slot is tested here: with three slots,
    // attribute 2 is written and 3 is ignored.
    if (renderer != nullptr && bound.attribute < uint32_t(renderer->GetMaterialCount()))
        renderer->SetMaterial(PPtr<Material>(instanceID), int(bound.attribute));
}

int32_t RendererAnimationBinding::GetPPtrValue(const CurveTarget& bound) const
{
    const auto* renderer = static_cast<const Renderer*>(bound.targetObject);
    if (renderer == nullptr || bound.attribute >= uint32_t(renderer->GetMaterialCount()))
        return 0;
    return renderer->GetMaterial(int(bound.attribute)).GetInstanceID();
}

bool RendererAnimationBinding::GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                                               GenericBinding& outBinding) const
{
    const size_t open = attributeName.find('[');
    const size_t close = attributeName.find(']');
    if (open == std::string::npos || close == std::string::npos ||
        attributeName.compare(0, kMaterialSlotPrefixLength, kMaterialSlotPrefix) != 0)
        return false;
    // Parsing stops at the first character that is not a digit, so "m_Materials.Array.data[2]"
    // gives slot 2. No renderer is known yet, so the slot is compared with the material count only
    // when a value is read or written.
    const long slot = std::strtol(attributeName.c_str() + open + 1, nullptr, 10);
    if (slot == -1 || !isReferenceCurve)
        return false;
    outBinding.attribute = uint32_t(slot);
    return true;
}

int RendererAnimationBinding::BindValue(Object&, const GenericBinding& binding, CurveTarget& outBound) const
{
    outBound.attribute = binding.attribute;
    return kMaterialValueType;
}

float RendererMaterialAnimationBinding::GetFloatValue(const CurveTarget& bound) const
{
    const auto* renderer = static_cast<const Renderer*>(bound.targetObject);
    if (renderer == nullptr)
        return 0.0f;
    const int id = PropertyID(bound.attribute);
    const uint32_t kind = KindOf(bound.attribute);
    const int component = ComponentOf(bound.attribute);
    if (const MaterialPropertyBlock* own = renderer->GetCustomProperties())
    {
        // Asks for the same widths SetFloatValue stores with: one float for a float property, four
        // for a vector or colour, so that any component from 0 to 3 can be indexed below.
        if (const float* values = own->Find(id, 1, kind == kFloat ? 1 : 4))
        {
            if (kind == kFloat)
                return values[0];
            const float v = values[component];
            // Undoes the conversion made by SetFloatValue, so a colour curve reads back the gamma
            // value it wrote. Alpha (component 3) is stored unconverted and is returned as it is.
            return kind == kColor && component < 3 && IsLinearColorSpace() ? LinearToGammaSpace(v) : v;
        }
    }
    for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
    {
        Material* material = renderer->GetMaterial(slot);
        if (material == nullptr || !material->HasProperty(id))
            continue;
        if (kind == kFloat)
            return material->GetFloat(id);
        const ColorRGBAf value = material->GetColor(id);
        const float components[4] = {value.r, value.g, value.b, value.a};
        return components[component];
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::SetFloatValue(const CurveTarget& bound, float value) const
{
    auto* renderer = static_cast<Renderer*>(bound.targetObject);
    if (renderer == nullptr)
        return;
    MaterialPropertyBlock& own = renderer->GetOrCreateCustomProperties();
    const int id = PropertyID(bound.attribute);
    const int component = ComponentOf(bound.attribute);
    switch (KindOf(bound.attribute))
    {
    case kVector:
        own.SetComponent(id, value, 4, component);
        break;
    case kColor:
        // Curves hold colours in gamma space. Only r, g and b are converted; alpha is not a colour
        // intensity and goes in unchanged.
        own.SetComponent(id, component < 3 && IsLinearColorSpace() ? GammaToLinearSpace(value) : value, 4, component);
        break;
    default:
        own.SetComponent(id, value, 1, 0);
        break;
    }
    // The block was changed in place through a reference, so the hash taken from it has to be
    // computed again after each write.
    renderer->ComputeCustomPropertiesHash();
}

bool RendererMaterialAnimationBinding::GenerateBinding(const std::string& attributeName, bool isReferenceCurve,
                                                       GenericBinding& outBinding) const
{
    if (isReferenceCurve || attributeName.compare(0, kMaterialPropertyPrefixLength, kMaterialPropertyPrefix) != 0)
        return false;
    const std::string rest = attributeName.substr(kMaterialPropertyPrefixLength);
    const size_t dot = rest.find('.');
    if (dot == std::string::npos)
    {
        // No second dot means a plain float property; its component bits stay zero.
        outBinding.attribute = Prismal::ComputePropertyNameHash(rest.c_str()) | (uint32_t(kFloat) << 30);
        return true;
    }
    // Exactly one character may follow the first dot: "_Color.r" has its dot at 6 and size 8, so
    // it passes, while "_Color.rg" has size 9 and is refused.
    if (rest.size() != dot + 2)
        return false;
    uint32_t kind = kVector;
    uint32_t component = 0;
    switch (rest[dot + 1])
    {
    case 'r':
        kind = kColor;
        [[fallthrough]];
    case 'x':
        component = 0;
        break;
    case 'g':
        kind = kColor;
        [[fallthrough]];
    case 'y':
        component = 1;
        break;
    case 'b':
        kind = kColor;
        [[fallthrough]];
    case 'z':
        component = 2;
        break;
    case 'a':
        kind = kColor;
        [[fallthrough]];
    case 'w':
        component = 3;
        break;
    default:
        return false;
    }
    const std::string property = rest.substr(0, dot);
    // For "material._Color.g" the component is 1 and the kind is kColor, so the hash is combined
    // with 0x10000000 and 0x40000000.
    outBinding.attribute = Prismal::ComputePropertyNameHash(property.c_str()) | (component << 28) | (kind << 30);
    return true;
}

int RendererMaterialAnimationBinding::BindValue(Object&, const GenericBinding& binding, CurveTarget& outBound) const
{
    const int id = Prismal::FindPropertyByNameHash(PropertyOf(binding.attribute));
    // Swaps the hash for the property ID in the low 28 bits and carries the component and kind
    // over untouched. The mask also keeps a negative ID from spilling into those upper four bits.
    outBound.attribute = (uint32_t(id) & kPropertyMask) | (binding.attribute & ~kPropertyMask);
    return kAnimationFloatValueType;
}
