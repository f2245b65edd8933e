/*
 * Turns pass state that is either literal or named by property into device calls. Each Apply
 * function asks the global device whether it records: if so, the unresolved values and the sheet
 * pointer go to the matching Record call, otherwise the two Resolve functions produce plain floats
 * for the ordinary setter. A device must therefore be set before any of the Apply functions or the
 * clear runs.
 */
#include "Runtime/graphics/device/DeviceStateWithProperties.h"

#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"

using Prismal::ParserColor;
using Prismal::ParserValue;
using Prismal::PropertySheet;

float ResolveFloatProperty(const ParserValue& value, const PropertySheet* sheet)
{
    // An ID of -1 marks a literal, so the sheet is not consulted and may be null.
    if (value.propertyID == -1)
        return value.value;
    // A null sheet counts as a missing property: a value with an ID then gives 0, and its literal
    // field is not used as a fallback.
    const float* found = sheet != nullptr ? sheet->FindFloatValue(value.propertyID, nullptr) : nullptr;
    return found != nullptr ? *found : 0.0f;
}

void ResolveColorProperty(const ParserColor& color, const PropertySheet* sheet, float out[4])
{
    // A whole-colour ID that the sheet lacks is no error; control falls through to the four
    // channels. With r literal 0.5 and g naming an absent property, out starts 0.5, 0.
    if (color.wholePropertyID != -1 && sheet != nullptr)
    {
        if (const Vector4f* value = sheet->FindVectorValue(color.wholePropertyID, nullptr))
        {
            out[0] = value->x;
            out[1] = value->y;
            out[2] = value->z;
            out[3] = value->w;
            return;
        }
    }
    out[0] = ResolveFloatProperty(color.r, sheet);
    out[1] = ResolveFloatProperty(color.g, sheet);
    out[2] = ResolveFloatProperty(color.b, sheet);
    out[3] = ResolveFloatProperty(color.a, sheet);
}

void ClearRenderTarget(std::uint32_t flags, const float color[4], float depth, int stencil)
{
    // The arguments are already plain numbers, so there is nothing to resolve and no recording
    // branch.
    GetGfxDevice().Clear(flags, color, depth, stencil);
}

void ApplyBlendStateWithAlphaRef(const BlendStateObject* state, const ParserValue& alphaRef, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    // Resolving before this test would freeze the reference value into the display list instead of
    // handing over the property.
    if (device.IsRecording())
        device.RecordSetBlendState(state, alphaRef, sheet);
    else
        device.SetBlendState(state, ResolveFloatProperty(alphaRef, sheet));
}

void ApplyMaterialColors(const ParserColor& ambient, const ParserColor& diffuse, const ParserColor& specular,
                         const ParserColor& emissive, const ParserValue& shininess, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
    {
        device.RecordSetMaterial(ambient, diffuse, specular, emissive, shininess, sheet);
        return;
    }
    // These arrays live only until the function returns, so SetMaterial has to take what it needs
    // from them during the call.
    float a[4], d[4], s[4], e[4];
    ResolveColorProperty(ambient, sheet, a);
    ResolveColorProperty(diffuse, sheet, d);
    ResolveColorProperty(specular, sheet, s);
    ResolveColorProperty(emissive, sheet, e);
    device.SetMaterial(a, d, s, e, ResolveFloatProperty(shininess, sheet));
}

void ApplyConstantColor(const ParserColor& color, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
    {
        device.RecordSetColor(color, sheet);
        return;
    }
    float c[4];
    ResolveColorProperty(color, sheet, c);
    device.SetColor(c);
}

void ApplyFog(int mode, const ParserValue& start, const ParserValue& end, const ParserValue& density,
              const ParserColor& color, const PropertySheet* sheet)
{
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording())
    {
        device.RecordEnableFog(mode, start, end, density, color, sheet);
        return;
    }
    GfxFogParams fog;
    fog.fogMode = mode;
    float c[4];
    ResolveColorProperty(color, sheet, c);
    fog.color = Vector4f(c[0], c[1], c[2], c[3]);
    fog.start = ResolveFloatProperty(start, sheet);
    fog.end = ResolveFloatProperty(end, sheet);
    fog.density = ResolveFloatProperty(density, sheet);
    device.EnableFog(fog);
}
