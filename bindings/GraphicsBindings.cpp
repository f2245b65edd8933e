// Natives of NexilEngine.Graphics: drawing a texture in screen space.
#include "bindings/GraphicsBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture.h"

#include <mono/metadata/object.h>

namespace
{
// The managed DrawTextureRecord as the runtime lays it out on this platform
// (references pointer-sized and aligned).
struct ScriptingDrawTextureRecord
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};

GUITextureDrawer s_Drawer = nullptr;

// An object that is not a texture, or not a material, counts as none.
void Graphics_DrawTexture(const ScriptingDrawTextureRecord* record)
{
    if (s_Drawer == nullptr)
        return;
    s_Drawer(record->screenRect, Bindings::ScriptingObjectToObject<Texture>(record->texture), record->sourceRect,
             record->leftBorder, record->rightBorder, record->topBorder, record->bottomBorder, record->color,
             Bindings::ScriptingObjectToObject<Material>(record->material));
}

NEXIL_REGISTER_INTERNAL_CALL(Graphics, DrawTexture)
} // namespace

void SetGUITextureDrawer(GUITextureDrawer drawer)
{
    s_Drawer = drawer;
}

void RegisterGraphicsBindings()
{
    Register_Graphics_DrawTexture();
}
