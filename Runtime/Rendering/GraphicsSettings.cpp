/*
 * Registers the settings class with the object system and hangs the render manager on its static
 * start-up and clean-up callbacks, so the manager's lifetime follows the class and not a settings
 * object, however many are constructed.
 */
#include "Runtime/Rendering/GraphicsSettings.h"

#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/serialize/TransferFunctions.h"

GraphicsSettings::GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

GraphicsSettings::~GraphicsSettings() = default;

void GraphicsSettings::InitializeClass()
{
    CreateRenderManager();
}

void GraphicsSettings::CleanupClass()
{
    DestroyRenderManager();
}

void GraphicsSettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &GraphicsSettings::RegisterClass, &GraphicsSettings::InitializeClass,
                                   nullptr, &GraphicsSettings::CleanupClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(GraphicsSettings)
