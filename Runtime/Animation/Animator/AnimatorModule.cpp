/*
 * Enters the stored animation asset classes into the class list and ties the humanoid name tables
 * to the animator controller's class. The controller's set-up and clean-up callbacks wrap its own
 * class functions, so the tables exist from class set-up to class clean-up.
 */
#include "Runtime/Animation/Animator/AnimatorModule.h"

#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/Animator/HumanNameTables.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"

namespace
{
void InitializeAnimatorControllerClass()
{
    AnimatorController::InitializeClass();
    BuildHumanNameTables();
    motive::InitializeHumanoidCurveNames();
}

void CleanupAnimatorControllerClass()
{
    // Undone in reverse: the tables were built after the controller's class set-up, so they go
    // before its clean-up.
    ClearHumanNameTables();
    AnimatorController::CleanupClass();
}
} // namespace

void RegisterAnimatorAssetClasses()
{
    Object::RegisterClassCallbacks(Avatar::kClassID, &Avatar::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(RuntimeAnimatorController::kClassID, &RuntimeAnimatorController::RegisterClass,
                                   nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(AnimatorController::kClassID, &AnimatorController::RegisterClass,
                                   &InitializeAnimatorControllerClass, nullptr, &CleanupAnimatorControllerClass);
}
