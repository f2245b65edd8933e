#pragma once

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"

#include <cstdint>
#include <vector>

struct _MonoObject;

// The immediate-mode GUI's floating windows. Scripts show a window every
// pass with DoWindow; the list remembers each window's rect, order and focus
// across passes, picks the window an input event goes to, draws the windows
// back to front in a Repaint, and runs each window's function through the
// managed GUI.CallWindowDelegate. One modal window may stand outside the
// ordered list; while it is shown nothing behind it reacts. A window not
// shown in a Layout pass is destroyed at its end. Main thread only.
//
// The "ignore modal" flag of the passes switches the modal rules off: the
// GUI manager passes it on when there is no modal window, the managed
// GUI.BeginWindows and GUI.EndWindows always.

struct GUIWindow
{
    GUIWindow(int windowID) : id(windowID) {}
    ~GUIWindow();
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;

    int id;
    GUIControlIDList idList;
    Rectf rect{0, 0, 0, 0};
    // Smaller is further in front; -1 on creation.
    int order = -1;
    UTF16String title;
    UTF16String tooltip;
    int titleImage = 0;
    bool used = false;
    // Dragged or moved: the stored rect wins over the next DoWindow's.
    bool moved = false;
    bool forceRect = false;
    // Strong handles to the window function, the skin and the style; 0 for none. Held for one pass.
    uint32_t function = 0;
    uint32_t skin = 0;
    uint32_t style = 0;
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    Matrix4x4f matrix;
    bool enabled = true;

    void ReleaseScriptReferences();
    // Runs the window's function with its saved GUI state, clip and control IDs.
    void CallWindowFunction(GUIState& state, GUIWindowState& windows);
};

// The windows of one GUI state, kept in GUIWindowState::windows.
struct GUIWindowList
{
    GUIWindowList() = default;
    ~GUIWindowList();
    GUIWindowList(const GUIWindowList&) = delete;
    GUIWindowList& operator=(const GUIWindowList&) = delete;

    // Front first.
    std::vector<GUIWindow*> windows;
    bool needsSorting = false;
    // The window whose function runs; null outside one.
    GUIWindow* current = nullptr;
    // Kept outside the array.
    GUIWindow* modal = nullptr;

    GUIWindow* Find(int windowID) const;
    // By order ascending (index 0 the front), then renumbered 0, 1, 2, ...
    void Sort();
};

// The state's window list, made on first use.
GUIWindowList& GetOrCreateGUIWindowList(GUIState& state);
// Null when the state has none yet.
GUIWindowList* GetGUIWindowList(const GUIState& state);

// Registers (or refreshes) a window for this pass and answers its rect: the
// stored one when it was dragged or moved since, else the given one. Refuses
// a second modal window (logged; the rect comes back unchanged).
Rectf DoGUIWindow(GUIState& state, int windowID, const Rectf& rect, _MonoObject* function, const GUIContent& title,
                  _MonoObject* style, _MonoObject* skin, bool forceRect, bool modal);
// Inside a window function: lets the mouse drag the window by the rect (window coordinates).
void DragGUIWindow(GUIState& state, const Rectf& dragRect);
void BringGUIWindowToFront(GUIState& state, int windowID);
void BringGUIWindowToBack(GUIState& state, int windowID);
// Focuses the window (-1 for none) unless a modal window of another id is shown.
void FocusGUIWindow(GUIState& state, int windowID);
void MoveGUIWindow(GUIState& state, int windowID, const Rectf& rect);
// (0, 0, 0, 0) for an unknown id.
Rectf GetGUIWindowRect(const GUIState& state, int windowID);
GUIWindow* FindFocusedGUIWindow(const GUIState& state);
// The window an event at the absolute mouse position goes to by position.
GUIWindow* FindGUIWindowUnderMouse(const GUIState& state);

// Routes the current event to its window (pointer events by position, keys to
// the focused window, a press brings its window to the front and focuses it)
// and, under modal rules, turns what would reach behind the modal window into Ignore.
void BeginGUIWindowPass(GUIState& state, bool clip, bool ignoreModal);
// Repaint: draws every window back to front. Layout: destroys the windows not
// shown in this pass, then runs the modal window and every window front to back.
void EndGUIWindowPass(GUIState& state, bool ignoreModal);
// The GUI manager's pass for a modal window.
void RepaintGUIModalWindow(GUIState& state);

// After an event: the script references (functions, skins, titles) the
// windows held for it go.
void ReleaseGUIWindowScriptReferences(GUIWindowState& windows);
// The ID list of the focused window (or of the focused modal one); null when
// no window has focus.
GUIControlIDList* GetFocusedGUIWindowIDList(GUIWindowState& windows);
// Frees the window list the state holds.
void DestroyGUIWindowList(GUIWindowState& windows);
