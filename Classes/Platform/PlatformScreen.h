#pragma once

#include "Classes/Platform/Geometry.h"

#include <optional>
#include <vector>

// Posted with the screen as object when a screen joins or leaves the
// platform's list of screens; the list already includes (no longer includes)
// the screen when the notification arrives, and a disconnected screen stays
// alive until every observer has returned.
inline constexpr const char* kScreenDidConnectNotification = "ScreenDidConnectNotification";
inline constexpr const char* kScreenDidDisconnectNotification = "ScreenDidDisconnectNotification";

// A display mode: its size in pixels.
struct ScreenMode
{
    ViewSize size;
};

// One physical screen as the platform describes it.
class PlatformScreen
{
public:
    // Bounds in points; the origin is always (0, 0).
    ViewRect bounds;
    // Pixels per point of the screen, and of its native panel.
    float scale = 1.0f;
    float nativeScale = 1.0f;

    std::optional<ScreenMode> currentMode;
    // Set only on screens that answer the preferred-mode query.
    std::optional<ScreenMode> preferredMode;

    // Whether the screen answers the overscan query, and the compensation in force.
    bool answersOverscanCompensation = false;
    int overscanCompensation = 0;

    // The platform's index of the display this screen stands for (-1 when none).
    int nativeDisplayIndex = -1;
};

// The platform's list of screens and its main screen. The screens belong to the source.
class ScreenSource
{
public:
    virtual ~ScreenSource() = default;
    // In the platform's order; may be empty.
    virtual std::vector<PlatformScreen*> screens() = 0;
    // Never null.
    virtual PlatformScreen* mainScreen() = 0;
};

// The source installed, or a headless one: no screens in its list and a main
// screen of zero size unless given one.
ScreenSource& GetScreenSource();
// The headless source's main screen: bounds and current mode of that many
// pixels, at scale 1. Before the display manager starts.
void SetHeadlessMainScreenSize(float width, float height);
// Null restores the headless source. The caller keeps ownership.
void SetScreenSource(ScreenSource* source);
