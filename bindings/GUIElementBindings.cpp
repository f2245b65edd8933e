// Natives of the screen-space GUI components NexilEngine.GUITexture,
// NexilEngine.GUIText and NexilEngine.GUILayer: a texture element's colour
// and texture, a text element's own material and a layer's hit test.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/graphics/materials/Material.h"

#include <mono/metadata/object.h>

namespace
{
// The built-in material of text without one of its own.
constexpr const char* kFontMaterialName = "Font.mat";

void GUITexture_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    const GUITexture* texture = Bindings::ScriptingObjectToObjectOrRaise<GUITexture>(self);
    *value = texture != nullptr ? texture->GetColor() : ColorRGBAf(0, 0, 0, 0);
}

void GUITexture_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (GUITexture* texture = Bindings::ScriptingObjectToObjectOrRaise<GUITexture>(self))
        texture->SetColor(*value);
}

void GUITexture_set_texture(MonoObject* self, MonoObject* value)
{
    if (GUITexture* texture = Bindings::ScriptingObjectToObjectOrRaise<GUITexture>(self))
        texture->SetTexture(Bindings::ScriptingObjectToObject<Texture>(value));
}

// The text's material, else a copy of the built-in font material that the
// text then owns and keeps; null when the built-in resources have none.
MonoObject* GUIText_get_material(MonoObject* self)
{
    GUIText* text = Bindings::ScriptingObjectToObjectOrRaise<GUIText>(self);
    if (text == nullptr)
        return nullptr;
    Material* material = text->GetOwnMaterial();
    if (material == nullptr)
    {
        Object* builtin = GetBuiltinResourceManager().GetResource(Material::kClassID, kFontMaterialName);
        material = builtin != nullptr ? static_cast<Material*>(builtin) : nullptr;
    }
    if (material == nullptr)
        return nullptr;
    Material* own = Material::GetInstantiatedMaterial(material, text, false);
    if (own != material)
        text->SetMaterial(own);
    return GetScriptingWrapper(own);
}

MonoObject* GUILayer_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition)
{
    GUILayer* layer = Bindings::ScriptingObjectToObjectOrRaise<GUILayer>(self);
    if (layer == nullptr)
        return nullptr;
    GUIElement* element = layer->HitTest(Vector2f(screenPosition->x, screenPosition->y));
    return element != nullptr ? GetScriptingWrapper(element) : nullptr;
}

NEXIL_REGISTER_INTERNAL_CALL(GUITexture, INTERNAL_get_color)
NEXIL_REGISTER_INTERNAL_CALL(GUITexture, INTERNAL_set_color)
NEXIL_REGISTER_INTERNAL_CALL(GUITexture, set_texture)
NEXIL_REGISTER_INTERNAL_CALL(GUIText, get_material)
NEXIL_REGISTER_INTERNAL_CALL(GUILayer, INTERNAL_CALL_HitTest)
} // namespace

void RegisterGUIElementBindings()
{
    Register_GUITexture_INTERNAL_get_color();
    Register_GUITexture_INTERNAL_set_color();
    Register_GUITexture_set_texture();
    Register_GUIText_get_material();
    Register_GUILayer_INTERNAL_CALL_HitTest();
}
