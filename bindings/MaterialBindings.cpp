// Natives of NexilEngine.Material: its shader, its colour, texture, float and
// matrix properties by property ID, its render queue, and materials made by
// scripts from a shader or as copies.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/ScriptingPropertyName.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture.h"

namespace
{
// Materials that scripts make are saved with the scene like any other.
constexpr int kScriptMaterialHideFlags = 0;
// Material.mainTexture's property, as the script side names it.
const char* const kMainTextureProperty = "_MainTex";

Material* MaterialOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Material>(self);
}

MonoObject* Material_get_shader(MonoObject* self)
{
    Material* material = MaterialOrRaise(self);
    return material != nullptr ? GetScriptingWrapper(material->GetShader()) : nullptr;
}

// Null clears the shader.
void Material_set_shader(MonoObject* self, MonoObject* value)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetShader(Bindings::ScriptingObjectToObject<Shader>(value));
}

void Material_INTERNAL_CALL_SetColor(MonoObject* self, int nameID, const ColorRGBAf* color)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetColor(nameID, *color);
}

ColorRGBAf Material_GetColor(MonoObject* self, int nameID)
{
    Material* material = MaterialOrRaise(self);
    return material != nullptr ? material->GetColor(nameID) : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

// Null empties the slot.
void Material_SetTexture(MonoObject* self, int nameID, MonoObject* texture)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetTexture(nameID, Bindings::ScriptingObjectToObject<Texture>(texture));
}

MonoObject* Material_GetTexture(MonoObject* self, int nameID)
{
    Material* material = MaterialOrRaise(self);
    return material != nullptr ? GetScriptingWrapper(material->GetTexture(nameID)) : nullptr;
}

// The main texture's ID as this thread last had it numbered. The numbering
// gives a name one ID until the shader language cleans its names up, so the
// ID is kept while the numbering installed and the count of cleanups stay.
struct KeptPropertyID
{
    PropertyNameToID numbering = nullptr;
    uint32_t cleanups = 0;
    int id = 0;
    bool kept = false;
};
thread_local KeptPropertyID t_MainTextureID;

int MainTexturePropertyID()
{
    const PropertyNameToID numbering = GetPropertyNameToID();
    // Read before numbering: a cleanup in between only costs a second look-up.
    const uint32_t cleanups = Prismal::GetFastPropertyNameCleanups();
    KeptPropertyID& kept = t_MainTextureID;
    if (!kept.kept || kept.numbering != numbering || kept.cleanups != cleanups)
        kept = {numbering, cleanups, NativePropertyName(kMainTextureProperty), true};
    return kept.id;
}

// Material.mainTexture, read each time a widget looks its sprite up: the name
// is numbered here instead of crossing as a string in a call of its own. It is
// numbered before the material is checked, as the two calls did.
MonoObject* Material_Internal_GetMainTexture(MonoObject* self)
{
    return Material_GetTexture(self, MainTexturePropertyID());
}

void Material_Internal_GetTextureOffset(MonoObject* self, MonoString* propertyName, Vector2f* output)
{
    if (Material* material = MaterialOrRaise(self))
        *output = material->GetTextureOffset(ScriptingStringToPropertyName(propertyName));
}

void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* propertyName, const Vector2f* offset)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetTextureOffset(ScriptingStringToPropertyName(propertyName), *offset);
}

void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* propertyName, const Vector2f* scale)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetTextureScale(ScriptingStringToPropertyName(propertyName), *scale);
}

void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, int nameID, const Matrix4x4f* matrix)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetMatrix(nameID, matrix->GetPtr());
}

void Material_SetFloat(MonoObject* self, int nameID, float value)
{
    if (Material* material = MaterialOrRaise(self))
        material->SetFloat(nameID, value);
}

float Material_GetFloat(MonoObject* self, int nameID)
{
    Material* material = MaterialOrRaise(self);
    return material != nullptr ? material->GetFloat(nameID) : 0.0f;
}

MonoBoolean Material_HasProperty(MonoObject* self, int nameID)
{
    Material* material = MaterialOrRaise(self);
    return material != nullptr && material->HasProperty(nameID);
}

// The custom queue when one is set, else the shader's.
int Material_get_renderQueue(MonoObject* self)
{
    Material* material = MaterialOrRaise(self);
    return material != nullptr ? material->GetRenderQueue() : 0;
}

// Only the custom queue changes: nothing is rebuilt or re-sorted here.
void Material_set_renderQueue(MonoObject* self, int value)
{
    Material* material = MaterialOrRaise(self);
    if (material != nullptr && material->GetCustomRenderQueue() != value)
        material->SetCustomRenderQueue(value);
}

void Material_Internal_CreateWithShader(MonoObject* mono, MonoObject* shaderObject)
{
    Shader* shader = Bindings::ScriptingObjectToObjectOrRaise<Shader>(shaderObject);
    if (shader == nullptr)
        return;
    Material* material = Material::CreateMaterial(shader, kScriptMaterialHideFlags);
    if (mono != nullptr)
        ConnectScriptingWrapperToObject(mono, material);
}

void Material_Internal_CreateWithMaterial(MonoObject* mono, MonoObject* sourceObject)
{
    Material* source = Bindings::ScriptingObjectToObjectOrRaise<Material>(sourceObject);
    if (source == nullptr)
        return;
    Material* material = Material::CreateMaterialCopy(*source, kScriptMaterialHideFlags);
    if (mono != nullptr)
        ConnectScriptingWrapperToObject(mono, material);
}

// The source is checked before this material: a missing source is only logged.
void Material_CopyPropertiesFromMaterial(MonoObject* self, MonoObject* sourceObject)
{
    Material* source = Bindings::ScriptingObjectToObject<Material>(sourceObject);
    if (source == nullptr)
    {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    if (Material* material = MaterialOrRaise(self))
        material->CopyPropertiesFromMaterial(*source);
}

NEXIL_REGISTER_INTERNAL_CALL(Material, get_shader)
NEXIL_REGISTER_INTERNAL_CALL(Material, set_shader)
NEXIL_REGISTER_INTERNAL_CALL(Material, INTERNAL_CALL_SetColor)
NEXIL_REGISTER_INTERNAL_CALL(Material, GetColor)
NEXIL_REGISTER_INTERNAL_CALL(Material, SetTexture)
NEXIL_REGISTER_INTERNAL_CALL(Material, GetTexture)
NEXIL_REGISTER_INTERNAL_CALL(Material, Internal_GetMainTexture)
NEXIL_REGISTER_INTERNAL_CALL(Material, Internal_GetTextureOffset)
NEXIL_REGISTER_INTERNAL_CALL(Material, INTERNAL_CALL_SetTextureOffset)
NEXIL_REGISTER_INTERNAL_CALL(Material, INTERNAL_CALL_SetTextureScale)
NEXIL_REGISTER_INTERNAL_CALL(Material, INTERNAL_CALL_SetMatrix)
NEXIL_REGISTER_INTERNAL_CALL(Material, SetFloat)
NEXIL_REGISTER_INTERNAL_CALL(Material, GetFloat)
NEXIL_REGISTER_INTERNAL_CALL(Material, HasProperty)
NEXIL_REGISTER_INTERNAL_CALL(Material, get_renderQueue)
NEXIL_REGISTER_INTERNAL_CALL(Material, set_renderQueue)
NEXIL_REGISTER_INTERNAL_CALL(Material, Internal_CreateWithShader)
NEXIL_REGISTER_INTERNAL_CALL(Material, Internal_CreateWithMaterial)
NEXIL_REGISTER_INTERNAL_CALL(Material, CopyPropertiesFromMaterial)
} // namespace

void RegisterMaterialBindings()
{
    Register_Material_get_shader();
    Register_Material_set_shader();
    Register_Material_INTERNAL_CALL_SetColor();
    Register_Material_GetColor();
    Register_Material_SetTexture();
    Register_Material_GetTexture();
    Register_Material_Internal_GetMainTexture();
    Register_Material_Internal_GetTextureOffset();
    Register_Material_INTERNAL_CALL_SetTextureOffset();
    Register_Material_INTERNAL_CALL_SetTextureScale();
    Register_Material_INTERNAL_CALL_SetMatrix();
    Register_Material_SetFloat();
    Register_Material_GetFloat();
    Register_Material_HasProperty();
    Register_Material_get_renderQueue();
    Register_Material_set_renderQueue();
    Register_Material_Internal_CreateWithShader();
    Register_Material_Internal_CreateWithMaterial();
    Register_Material_CopyPropertiesFromMaterial();
}
