/*
 * Puts the 2D physics module behind plain functions: the settings are created loose by class ID,
 * started in their manager slot, and taken out of it before the host stops.
 */
#include "tests/game/support/GameTestPhysics2D.h"

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"

#include <cstdio>
#include <string>

void RegisterGameTestPhysics2DClasses()
{
    RegisterPhysics2DModuleClasses();
}

void StartGameTestPhysics2D(Object* looseSettings)
{
    // Unchecked cast: the object must have been made with GameTestPhysics2DSettingsClassID.
    auto* settings = static_cast<Physics2DSettings*>(looseSettings);
    settings->Reset();
    // In the slot before it awakes, so code run by the awake can already look the settings up.
    SetManagerInSlot(ManagerContext::kPhysics2DSettings, settings);
    settings->AwakeAfterLoad(0);
}

int GameTestPhysics2DSettingsClassID()
{
    return Physics2DSettings::kClassID;
}

void StopGameTestPhysics2D()
{
    // Only empties the slot; the settings object is not deleted here.
    SetManagerInSlot(ManagerContext::kPhysics2DSettings, nullptr);
}

bool AddGameTestBox2D(GameObject& gameObject, float width, float height)
{
    std::string error;
    Component* component = AddComponent(gameObject, BoxCollider2D::kClassID, nullptr, &error);
    if (component == nullptr)
    {
        std::fprintf(stderr, "no 2D box collider: %s\n", error.c_str());
        return false;
    }
    static_cast<BoxCollider2D*>(component)->SetSize(Vector2f(width, height));
    return true;
}
