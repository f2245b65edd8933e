// Natives of NexilEngine.Shader: shaders by name, the values every shader
// sees, the global level of detail and the numbering of property names.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ScriptingPropertyName.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"

namespace
{
// An old name of a built-in shader is found under its current name.
MonoObject* Shader_Find(MonoString* name)
{
    const ScriptMapper* mapper = GetScriptMapper();
    if (mapper == nullptr)
        return nullptr;
    return GetScriptingWrapper(mapper->FindShader(ScriptingStringToStdString(name)));
}

// Every loaded shader chooses its subshader again when the level changes.
void Shader_set_globalMaximumLOD(int value)
{
    Shader::SetGlobalMaximumLOD(value);
}

// The four floats go in unchanged: global colours are not converted to linear space.
void Shader_INTERNAL_CALL_SetGlobalColor(int nameID, const ColorRGBAf* color)
{
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
        globals->SetVectorXYZW(nameID, color->r, color->g, color->b, color->a);
}

void Shader_SetGlobalFloat(int nameID, float value)
{
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
        globals->SetFloat(nameID, value);
}

int Shader_PropertyToID(MonoString* name)
{
    return ScriptingStringToPropertyName(name);
}

NEXIL_REGISTER_INTERNAL_CALL(Shader, Find)
NEXIL_REGISTER_INTERNAL_CALL(Shader, set_globalMaximumLOD)
NEXIL_REGISTER_INTERNAL_CALL(Shader, INTERNAL_CALL_SetGlobalColor)
NEXIL_REGISTER_INTERNAL_CALL(Shader, SetGlobalFloat)
NEXIL_REGISTER_INTERNAL_CALL(Shader, PropertyToID)
} // namespace

void RegisterShaderBindings()
{
    Register_Shader_Find();
    Register_Shader_set_globalMaximumLOD();
    Register_Shader_INTERNAL_CALL_SetGlobalColor();
    Register_Shader_SetGlobalFloat();
    Register_Shader_PropertyToID();
}
