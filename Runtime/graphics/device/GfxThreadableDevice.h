#pragma once

#include "Runtime/graphics/device/GfxDevice.h"

class GpuProgramParameters;

namespace Prismal
{
struct TexEnvBinding;
}

// The base of devices whose passes the shader runtime applies through the
// prepared-pass operations instead of SetShadersMainThread.
class GfxThreadableDevice : public GfxDevice
{
public:
    // Logs "Don't call SetShadersMainThread on threadable device! Use
    // GraphicsHelper instead" and binds nothing.
    void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                              const Prismal::PropertySheet* sheet) override;

    // Makes the vertex entry's program current when it is a GLSL ES program,
    // with its parameter list and a copy of its value buffer; otherwise the
    // next draw is prepared as fixed function. Nothing in the base.
    virtual void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                      GpuProgramParameters* const params[kShaderTypeCount],
                                      const uint8_t* const values[kShaderTypeCount],
                                      const size_t valueSizes[kShaderTypeCount]);

    // Fills one texture binding block per stage from the stage's texture
    // environment in the sheet and one colour per stage (ResolveColorProperty),
    // then applies them through SetTextureCombinersThreadable.
    void SetTextureCombiners(TextureCombiners* combiners, const Prismal::PropertySheet* sheet) override;
    // Applies prepared stages to the texture units: bindings and colours hold
    // one entry per stage. Nothing in the base.
    virtual void SetTextureCombinersThreadable(TextureCombiners* combiners, const Prismal::TexEnvBinding* bindings,
                                               const Vector4f* colors);
};

// A stage colour: the whole-colour property when it has one, else each
// channel's literal or property value (null sheet: the global sheet).
Vector4f ResolveColorProperty(const ColorProperty& color, const Prismal::PropertySheet* sheet);
