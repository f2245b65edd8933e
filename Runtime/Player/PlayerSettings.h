/*
 * Defines the settings object and the exact order in which its fields are stored. A single
 * Transfer body serves every transfer direction, so its sequence of fields, names and Align calls
 * is the data format, while the order of the member declarations is not. The fields start from
 * their initialisers, are overwritten by Transfer when reading, and are then corrected in
 * AwakeAfterLoad before other code uses them. Users read the public fields directly, except where
 * a getter adds a rule, as GetDesiredColorSpace does.
 */
#pragma once

#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <string>

// Which screen aspect ratios the standalone players may offer.
struct AspectRatios
{
    // The five flags are stored as one run inside the owner's data; PlayerSettings::Transfer
    // aligns after them, because this type does not do so itself.
    bool aspect4by3 = true;
    bool aspect5by4 = true;
    bool aspect16by10 = true;
    bool aspect16by9 = true;
    bool others = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The stored names differ from the member names and belong to the data format, so renaming
        // a member must not change them.
        transfer.Transfer(aspect4by3, "4:3");
        transfer.Transfer(aspect5by4, "5:4");
        transfer.Transfer(aspect16by10, "16:10");
        transfer.Transfer(aspect16by9, "16:9");
        transfer.Transfer(others, "Others");
    }
};

// The project-wide player options chosen at build time. Read once from the
// global settings data, read-only afterwards; the fields are read directly by
// their users. Fields of other platforms are kept as read and not used here.
// Main thread only.
class PlayerSettings : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Sizes the array in ApplyAutorotationToScreenManager and must agree with cases 0 to 3 of
    // GetAutorotationAllowed; a larger count would make that loop log an error for each extra
    // index.
    static constexpr int kOrientationCount = 4;

    PlayerSettings(MemoryLabel label, ObjectCreationMode mode);
    ~PlayerSettings() override;

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;

    // Orientation 0 portrait, 1 portrait upside down, 2 landscape right, 3
    // landscape left; anything else is an error and answers false.
    bool GetAutorotationAllowed(int orientation) const;
    // m_ActiveColorSpace when the graphics device has sRGB formats, else 0 (gamma).
    int GetDesiredColorSpace() const;
    // Gives the screen manager (when there is one) the orientations auto-rotation may use.
    void ApplyAutorotationToScreenManager() const;
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    int GetRenderingPath() const { return m_RenderingPath; }

    // Web-player page values: this player has no web page, so both are empty.
    const std::string& GetSrcValue() const { return m_EmptyText; }
    // The reference points into this object, so it must not be kept longer than the settings live.
    const std::string& GetAbsoluteURL() const { return m_EmptyText; }

    // Class registration: the renamed web-screen fields and the default cursor step.
    static void InitializeClass();
    // Does nothing when the settings are not yet in their slot; AwakeAfterLoad then sets the
    // cursor once they load.
    static void PostInitializeClass();
    static void ClassRegistrationStub();

    // Stored 2 reads as 0 and stored 1 as 6; other values stay.
    static int ConvertTargetResolution(int stored);

    // The initialisers below are the values of a newly built object before anything is read into
    // it.
    bool AndroidProfiler = false;
    // The default 4 lies outside the 0 to 3 that GetAutorotationAllowed accepts, so this value
    // cannot be passed there unchecked.
    int defaultScreenOrientation = 4;
    int targetDevice = 2;
    int targetGlesGraphics = 1;
    // Holds the converted value once read, so a stored 1 or 2 is not seen here by users.
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    // Held as a plain Object pointer, although the stored type is a texture; it is passed on
    // together with cursorHotspot.
    PPtr<Object> defaultCursor;
    Vector2f cursorHotspot{0.0f, 0.0f};
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    // These two web sizes can also be read under the older names registered in InitializeClass.
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    // Kept within 0 to 2 by CheckConsistency.
    int m_RenderingPath = 1;
    int m_MobileRenderingPath = 1;
    // Kept to 0 or 1 by CheckConsistency. Read it through GetDesiredColorSpace, since a device
    // without sRGB formats needs 0 even when 1 is stored here.
    int m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int iosShowActivityIndicatorOnLoading = -1;
    int androidShowActivityIndicatorOnLoading = -1;
    int displayResolutionDialog = 1;
    // These four flags answer for orientations 0, 1, 2 and 3 in this order; note that landscape
    // right comes before landscape left.
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool prepareIOSForRecording = false;
    bool enableHWStatistics = true;
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    bool visibleInBackground = false;
    int macFullscreenMode = 2;
    int d3d9FullscreenMode = 1;
    bool d3d11ForceExclusiveMode = false;
    UInt32 xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    int videoMemoryForVertexBuffers = 0;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier = "com.Company.ProductName";
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;

private:
    void ApplyDefaultCursor();

    // A member, so that the two getters above can return a reference without it pointing at a
    // temporary. Being const, it also rules out assigning one settings object to another.
    const std::string m_EmptyText;
};

// The manager of slot 0; GetPlayerSettingsPtr is null while the slot is empty.
PlayerSettings& GetPlayerSettings();
PlayerSettings* GetPlayerSettingsPtr();

// Adding, removing or moving a line here changes the stored layout, so data written with the
// former order would be read into the wrong fields.
template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(AndroidProfiler, "AndroidProfiler");
    // A single flag byte comes before the integers; the padding brings the next integer back to
    // its boundary.
    transfer.Align();
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(targetGlesGraphics, "targetGlesGraphics");
    transfer.Transfer(targetResolution, "targetResolution");
    // Converts only when reading, so other transfers pass the value in memory on unchanged. A
    // stored 2 is read as 0, written back as 0 and read again as 0, so repeated round trips are
    // stable.
    if constexpr (TransferFunction::IsReading())
        targetResolution = ConvertTargetResolution(targetResolution);
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    // The type string keeps the stored type description at Texture2D, although the member is a
    // PPtr<Object>.
    transfer.TransferWithTypeString(defaultCursor, "defaultCursor", "PPtr<Texture2D>");
    transfer.Transfer(cursorHotspot, "cursorHotspot");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_UseDX11, "m_UseDX11");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    // Closes the run of four flags that begins with m_MTRendering.
    transfer.Align();
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(use24BitDepthBuffer, "use24BitDepthBuffer");
    // Closes a run of seven flags, from allowedAutorotateToPortrait to use24BitDepthBuffer; the
    // next run starts on a boundary even though it holds flags too.
    transfer.Align();
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(defaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    // This name and the next contain spaces and capitals unlike their members; they are the stored
    // names and must stay so.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(enableHWStatistics, "enableHWStatistics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(stripPhysics, "stripPhysics");
    transfer.Transfer(forceSingleInstance, "forceSingleInstance");
    transfer.Transfer(resizableWindow, "resizableWindow");
    // A flag byte of older data that this player does not use.
    bool unusedFlag = false;
    // Reading drops the byte into a local, and writing puts out false. Without this line
    // gpuSkinning and the six flags after it would each take the value of the byte before their
    // own.
    transfer.Transfer(unusedFlag, "unusedFlag");
    transfer.Transfer(gpuSkinning, "gpuSkinning");
    transfer.Transfer(xboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(visibleInBackground, "visibleInBackground");
    // Ends a run of nineteen flags, the unused one included, before the integers resume.
    transfer.Align();
    transfer.Transfer(macFullscreenMode, "macFullscreenMode");
    transfer.Transfer(d3d9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(d3d11ForceExclusiveMode, "d3d11ForceExclusiveMode");
    // Needed for one flag alone, because an integer follows it.
    transfer.Align();
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(xboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    // Pads after the five aspect ratio flags, so that the string after them starts on a boundary.
    transfer.Align();
    transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    transfer.Transfer(metroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(metroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    // The closing padding is part of the layout as well, following the last two flags.
    transfer.Align();
}
