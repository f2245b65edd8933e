// Natives of NexilEngine.Graphics: drawing a texture in screen space.
#include "bindings/GraphicsBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/GUIElements/DrawGUITexture.h"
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

void DrawWithTheGUI(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, const ColorRGBA32& color, Material* material)
{
    DrawGUITexture(screenRect, texture, sourceRect, leftBorder, rightBorder, topBorder, bottomBorder, color, material);
}

GUITextureDrawer s_Drawer = &DrawWithTheGUI;

// An object that is not a texture, or not a material, counts as none.
void Graphics_DrawTexture(const ScriptingDrawTextureRecord* record)
{
    s_Drawer(record->screenRect, Bindings::ScriptingObjectToObject<Texture>(record->texture), record->sourceRect,
             record->leftBorder, record->rightBorder, record->topBorder, record->bottomBorder, record->color,
             Bindings::ScriptingObjectToObject<Material>(record->material));
}

NEXIL_REGISTER_INTERNAL_CALL(Graphics, DrawTexture)
} // namespace

void SetGUITextureDrawer(GUITextureDrawer drawer)
{
    s_Drawer = drawer != nullptr ? drawer : &DrawWithTheGUI;
}

void RegisterGraphicsBindings()
{
    Register_Graphics_DrawTexture();
}
