/*
 * Turns the stored player options into usable values and passes some of them on. After a load,
 * AwakeAfterLoad clamps the ranges, converts the target resolution, then hands the auto-rotation
 * flags to the screen manager and sets the default cursor. Class registration adds the older field
 * names that may still be read and a further attempt at the cursor. Other code reaches the one
 * settings object through its manager slot.
 */
#include "Runtime/Player/PlayerSettings.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/CursorRecord.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

namespace
{
constexpr int kStoredTargetResolutionNative = 2;
constexpr int kStoredTargetResolutionOld = 1;
constexpr int kTargetResolutionNative = 0;
constexpr int kTargetResolutionForOld = 6;
constexpr int kMaxRenderingPath = 2;
constexpr int kMaxColorSpace = 1;
} // namespace

PlayerSettings::PlayerSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

PlayerSettings::~PlayerSettings() = default;

// Safe to apply twice: the results 0 and 6 are not themselves converted, so stored 1 becomes 6 and
// stays 6, and stored 2 becomes 0 and stays 0.
int PlayerSettings::ConvertTargetResolution(int stored)
{
    if (stored == kStoredTargetResolutionNative)
        return kTargetResolutionNative;
    if (stored == kStoredTargetResolutionOld)
        return kTargetResolutionForOld;
    return stored;
}

void PlayerSettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Other awake modes stop after the base class step, so they neither clamp the values nor touch
    // the screen manager or cursor again.
    if (awakeMode != kDidLoadFromDisk && awakeMode != kDidLoadThreaded)
        return;
    // The loader does not check what it read; stored values are brought into range before use.
    CheckConsistency();
    // Transfer has already converted a value it read; this second pass leaves such a value as it
    // is.
    targetResolution = ConvertTargetResolution(targetResolution);
    ApplyAutorotationToScreenManager();
    ApplyDefaultCursor();
}

void PlayerSettings::ApplyAutorotationToScreenManager() const
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    bool allowed[kOrientationCount];
    for (int orientation = 0; orientation < kOrientationCount; ++orientation)
        allowed[orientation] = GetAutorotationAllowed(orientation);
    screen->SetAllowedOrientations(0);
    screen->InitAllowedOrientations(allowed);
}

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // A stored 5 becomes 2 and a stored -1 becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, kMaxRenderingPath);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, kMaxColorSpace);
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        ErrorStringObject("orientation out of range", GetInstanceID());
        return false;
    }
}

int PlayerSettings::GetDesiredColorSpace() const
{
    return GetSettingsGraphicsServices().supportsSRGBFormats() ? m_ActiveColorSpace : 0;
}

void PlayerSettings::ApplyDefaultCursor()
{
    // Without a graphics device the cursor is left alone; PostInitializeClass calls this again
    // when the settings are already in their slot.
    if (!GetSettingsGraphicsServices().hasGraphicsDevice())
        return;
    SetDefaultCursor(static_cast<Object*>(defaultCursor), cursorHotspot.x, cursorHotspot.y);
}

void PlayerSettings::InitializeClass()
{
    // The last argument must match the name Transfer uses for the field, so change the two
    // together.
    RegisterFieldNameConversion(GetClassStringStatic(), "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldNameConversion(GetClassStringStatic(), "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

void PlayerSettings::PostInitializeClass()
{
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->ApplyDefaultCursor();
}

void PlayerSettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &PlayerSettings::RegisterClass, &PlayerSettings::InitializeClass,
                                   &PlayerSettings::PostInitializeClass, nullptr);
}

PlayerSettings& GetPlayerSettings()
{
    // The result is dereferenced without a test, so the slot must be filled; use
    // GetPlayerSettingsPtr where it may be empty.
    return *static_cast<PlayerSettings*>(GetManagerFromSlot(ManagerContext::kPlayerSettings));
}

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPtrFromSlot(ManagerContext::kPlayerSettings));
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)
