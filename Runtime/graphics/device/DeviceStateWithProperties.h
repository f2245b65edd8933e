#pragma once

#include "Runtime/ShaderLanguage/ParserShaderState.h"

#include <cstdint>

struct BlendStateObject;

namespace Prismal
{
class PropertySheet;
}

// Pass state whose values may name shader properties. A device that records
// display lists gets the references as they are; otherwise they are resolved
// against the sheet (a missing property reads 0) and the values set. The
// shader runtime and the render loops call these so that neither needs to
// know whether the device records. Main thread, like every device call.

// The literal, or the property's value.
float ResolveFloatProperty(const Prismal::ParserValue& value, const Prismal::PropertySheet* sheet);
// The whole-colour property when the sheet has it, else each channel resolved.
void ResolveColorProperty(const Prismal::ParserColor& color, const Prismal::PropertySheet* sheet, float out[4]);

// flags bit 0 colour, bit 1 depth, bit 2 stencil.
void ClearRenderTarget(std::uint32_t flags, const float color[4], float depth, int stencil);
void ApplyBlendStateWithAlphaRef(const BlendStateObject* state, const Prismal::ParserValue& alphaRef,
                                 const Prismal::PropertySheet* sheet);
void ApplyMaterialColors(const Prismal::ParserColor& ambient, const Prismal::ParserColor& diffuse,
                         const Prismal::ParserColor& specular, const Prismal::ParserColor& emissive,
                         const Prismal::ParserValue& shininess, const Prismal::PropertySheet* sheet);
void ApplyConstantColor(const Prismal::ParserColor& color, const Prismal::PropertySheet* sheet);
void ApplyFog(int mode, const Prismal::ParserValue& start, const Prismal::ParserValue& end,
              const Prismal::ParserValue& density, const Prismal::ParserColor& color,
              const Prismal::PropertySheet* sheet);
