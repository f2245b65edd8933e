/*
 * Keeps the GUI's floating windows alive between passes and decides which of them gets the current
 * event. DoGUIWindow stores what the script passed, together with the GUI state of that moment;
 * BeginGUIWindowPass then routes pointer and key events to one window, while EndGUIWindowPass runs
 * the windows for Repaint and Layout. Each of these paths ends in CallWindowFunction, which sets
 * up the stored state, clip and control IDs and calls into managed code. A Layout clears the used
 * marks at its beginning, DoGUIWindow sets them again, and the end of the Layout destroys what
 * stayed unmarked. A window is owned either by the ordered array or by the modal slot, never by
 * both.
 */
#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/logging/Logging.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <climits>

namespace
{
constexpr const char* kSourceFile = "Runtime/IMGUI/GUIWindows";
// Routed as the wheel and drag-and-drop events are.
constexpr int kGUIDragExited = 15;
// Window dragging takes its control IDs with this focus type.
constexpr int kDragFocusType = 2;

// Shared by all drags: where the mouse took the window, and its size then.
Vector2f g_DragStart(0, 0);
Vector2f g_DraggedSize(0, 0);

void LogWindowError(const char* message)
{
    LogString(message, 0, kSourceFile, 0, kLogModeError);
}

// Half-open test: the left and top edges belong to the rect, the right and bottom ones do not.
// With x 10 and width 20, a point at 10 is inside and one at 30 is outside, so two touching rects
// never both claim a point. A rect without width or height contains nothing.
bool Contains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

Vector2f TransformPoint(const Matrix4x4f& m, const Vector2f& p)
{
    const Vector3f q = m.MultiplyPoint3(Vector3f(p.x, p.y, 0.0f));
    return Vector2f(q.x, q.y);
}

// Takes a point back through the matrix into the space the window rects are stored in. A matrix
// that cannot be inverted, such as one with a zero scale, leaves the point as it came.
Vector2f InverseTransform(const Matrix4x4f& m, const Vector2f& p)
{
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert_Full(m, inverse))
        return p;
    return TransformPoint(inverse, p);
}

// The handle keeps the object alive but does not pin it, so the collector may move it. That is why
// the windows store handles and ask Target for the pointer each time they need it. A null object
// gives 0, which FreeHandle and Target both accept.
uint32_t StrongHandle(MonoObject* object)
{
    return object != nullptr ? mono_gchandle_new(object, false) : 0;
}

void FreeHandle(uint32_t& handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
    // Zeroing makes a second release harmless and marks the window as having no function to run.
    handle = 0;
}

MonoObject* Target(uint32_t handle)
{
    return handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
}

// The GUI state a window pass saves and puts back.
struct SavedGUIState
{
    // Copies the state when constructed and writes it back when the scope ends. CallWindowFunction
    // overwrites colours, enabled flag and matrix without restoring them, so a pass needs one of
    // these around its window calls; one is enough for a whole loop, as each window sets its own
    // values first.
    explicit SavedGUIState(GUIState& state)
        : m_State(state), m_Color(state.color), m_Background(state.backgroundColor), m_Content(state.contentColor),
          m_Enabled(state.enabled), m_Matrix(state.clip.GetMatrix())
    {
    }
    ~SavedGUIState()
    {
        m_State.color = m_Color;
        m_State.backgroundColor = m_Background;
        m_State.contentColor = m_Content;
        m_State.enabled = m_Enabled;
        // The matrix is put back only while the clip stack has an entry.
        if (!m_State.clip.GetStack().empty())
            m_State.clip.SetMatrix(m_State.Event(), m_Matrix);
    }
    SavedGUIState(const SavedGUIState&) = delete;
    SavedGUIState& operator=(const SavedGUIState&) = delete;

private:
    GUIState& m_State;
    ColorRGBAf m_Color, m_Background, m_Content;
    int m_Enabled;
    Matrix4x4f m_Matrix;
};

// The GUI state stores the list untyped; this is the one place that casts it back. Null comes out
// both for a missing window state and for one whose list has not been made.
GUIWindowList* ListOf(const GUIWindowState* windows)
{
    return windows != nullptr ? static_cast<GUIWindowList*>(windows->windows) : nullptr;
}

void ReleaseAllScriptReferences(GUIWindowList& list)
{
    for (GUIWindow* window : list.windows)
        window->ReleaseScriptReferences();
    if (list.modal != nullptr)
        list.modal->ReleaseScriptReferences();
}

// Copies the modal slot into the GUI state's own fields, with -1 as the ID when there is none. It
// has to follow each change of list.modal, or those fields would describe a window that is no
// longer modal.
void SyncModal(GUIWindowState& windows, const GUIWindowList& list)
{
    windows.hasModalWindow = list.modal != nullptr;
    windows.modalWindowID = list.modal != nullptr ? list.modal->id : -1;
}

// True when the pass follows the modal rules.
bool ModalRules(const GUIWindowList& list, bool ignoreModal)
{
    return !ignoreModal && list.modal != nullptr;
}

// A window whose handles were released has function 0 and is passed over, as is a null target, so
// callers need no checks of their own.
void CallIfItHasAFunction(GUIWindow* window, GUIState& state)
{
    if (window != nullptr && window->function != 0)
        window->CallWindowFunction(state, *state.windows);
}

// True when the window function's exception was the GUI's own way out.
bool EndedByGUIExit(MonoException* exception)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* beginGUI = manager != nullptr ? manager->GetCommonClasses().guiUtility_BeginGUI : nullptr;
    if (beginGUI == nullptr)
        return false;
    // Finds EndGUIFromException on the class that declares BeginGUI and lets it judge the
    // exception. Without the manager or that method the answer is false, and the caller logs the
    // exception as an ordinary one.
    ScriptingInvocation invocation(mono_method_get_class(beginGUI->method), "EndGUIFromException");
    invocation.AddObject(reinterpret_cast<MonoObject*>(exception));
    return invocation.InvokeReturnBool();
}

} // namespace

void ReleaseGUIWindowScriptReferences(GUIWindowState& windows)
{
    if (GUIWindowList* list = ListOf(&windows))
        ReleaseAllScriptReferences(*list);
}

GUIControlIDList* GetFocusedGUIWindowIDList(GUIWindowState& windows)
{
    GUIWindowList* list = ListOf(&windows);
    if (list == nullptr)
        return nullptr;
    if (GUIWindow* window = list->Find(windows.focusedWindowID))
        return &window->idList;
    if (list->modal != nullptr && list->modal->id == windows.focusedWindowID)
        return &list->modal->idList;
    return nullptr;
}

void DestroyGUIWindowList(GUIWindowState& windows)
{
    // The cast matters for the delete: only the typed pointer runs the list's destructor, which
    // frees the windows and their handles. Clearing the field lets GetOrCreateGUIWindowList begin
    // a new list later.
    delete ListOf(&windows);
    windows.windows = nullptr;
}

GUIWindow::~GUIWindow()
{
    ReleaseScriptReferences();
}

void GUIWindow::ReleaseScriptReferences()
{
    FreeHandle(function);
    FreeHandle(skin);
    FreeHandle(style);
}

// Expects the window list to exist and the caller to hold a SavedGUIState. Everything else it
// changes, namely clip depth, ID list, GUI depth and current window, it puts back itself. The
// event's type is left as the window function set it, which is how a caller learns that the event
// was used.
void GUIWindow::CallWindowFunction(GUIState& state, GUIWindowState& windows)
{
    GUIWindowList& list = *ListOf(&windows);
    InputEvent& event = state.Event();
    state.color = color;
    state.backgroundColor = backgroundColor;
    state.contentColor = contentColor;
    state.enabled = enabled ? 1 : 0;
    // The matrix comes first, since the hit test and the background below work with the window's
    // rect under that matrix.
    state.clip.SetMatrix(event, matrix);
    // The previous window is remembered rather than assumed null, so a nested window call returns
    // to the outer window. DragGUIWindow relies on list.current to know which window it moves.
    GUIWindow* const previousCurrent = list.current;
    const int previousCurrentID = windows.currentWindowID;
    list.current = this;
    windows.currentWindowID = id;

    if (event.type == kGUIRepaint && Contains(rect, event.mousePosition))
        state.mouseUsed = 1;
    const bool focused = windows.focusedWindowID == id;

    // The background is drawn before the clip is pushed, in the same space as the window's rect. A
    // style handle of 0 or an object without a native pointer draws none.
    if (event.type == kGUIRepaint)
    {
        if (auto* nativeStyle = static_cast<GUIStyle*>(GetScriptingNativePointer(Target(style))))
        {
            GUIContent content;
            content.text = title;
            content.tooltip = tooltip;
            content.image = titleImage;
            DrawGUIStyle(*nativeStyle, state, rect, content, Contains(rect, event.mousePosition), false, focused,
                         false);
        }
    }

    // The depth is taken before the window's own clip is pushed, so the loop at the end removes
    // that clip as well. From depth 1 the push gives 2; if the function leaves two groups open the
    // stack is at 4, and three pops bring it back to 1. The last entry is never popped.
    const size_t clipDepth = state.clip.GetStack().size();
    state.clip.Push(event, rect, Vector2f(0, 0), Vector2f(0, 0), false);
    const int savedDepth = state.onGUIDepth;
    GUIControlIDList* const savedIDList = state.objectIDList;
    // Control IDs inside the window come from its own list, restarted for each call, so they do
    // not depend on how many controls other windows or the surrounding GUI asked for.
    state.objectIDList = &idList;
    idList.BeginPass();
    // The window's function is a GUI callback of its own.
    state.onGUIDepth = std::max(savedDepth, 0) + 1;

    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* callWindow =
        manager != nullptr ? manager->GetCommonClasses().gui_CallWindowDelegate : nullptr;
    if (callWindow != nullptr)
    {
        // The arguments are added in the order the managed method takes them, the bool as an int
        // of 0 or 1. Logging by the invocation is off because an exception may just be the GUI's
        // way of leaving early; only one that EndedByGUIExit does not recognise is logged.
        ScriptingInvocation invocation(callWindow);
        invocation.AddObject(Target(function));
        invocation.AddInt(id);
        invocation.AddObject(Target(skin));
        invocation.AddInt(forceRect ? 1 : 0);
        invocation.AddFloat(rect.width);
        invocation.AddFloat(rect.height);
        invocation.AddObject(Target(style));
        invocation.logException = false;
        MonoException* exception = nullptr;
        invocation.Invoke(&exception);
        if (exception != nullptr && !EndedByGUIExit(exception))
            LogScriptingException(reinterpret_cast<MonoObject*>(exception));
    }

    state.objectIDList = savedIDList;
    state.onGUIDepth = savedDepth;
    // Also what a function that threw or left groups open pushed.
    while (state.clip.GetStack().size() > clipDepth && state.clip.GetStack().size() > 1)
        state.clip.Pop(event);
    list.current = previousCurrent;
    windows.currentWindowID = previousCurrentID;
}

GUIWindowList::~GUIWindowList()
{
    for (GUIWindow* window : windows)
        delete window;
    // The modal window is not in the array, so it needs its own delete; because it is in one place
    // only, nothing is deleted twice.
    delete modal;
}

GUIWindow* GUIWindowList::Find(int windowID) const
{
    for (GUIWindow* window : windows)
    {
        if (window->id == windowID)
            return window;
    }
    return nullptr;
}

void GUIWindowList::Sort()
{
    // Stability decides ties: windows created in the same pass all have order -1, so they keep the
    // order in which they were first shown and land in front of the older ones, which were
    // numbered from 0. Two new windows before old ones at 0 and 1 give -1, -1, 0, 1, renumbered to
    // 0, 1, 2, 3.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const GUIWindow* a, const GUIWindow* b) { return a->order < b->order; });
    for (size_t i = 0; i < windows.size(); ++i)
        windows[i]->order = int(i);
    needsSorting = false;
}

GUIWindowList& GetOrCreateGUIWindowList(GUIState& state)
{
    if (state.windows == nullptr)
        state.windows = new GUIWindowState;
    if (state.windows->windows == nullptr)
        state.windows->windows = new GUIWindowList;
    return *ListOf(state.windows);
}

GUIWindowList* GetGUIWindowList(const GUIState& state)
{
    return ListOf(state.windows);
}

// Looks the ID up in the ordered array first and in the modal slot second. The arguments are
// stored for later: the function is not called here but by the passes.
Rectf DoGUIWindow(GUIState& state, int windowID, const Rectf& rect, MonoObject* function, const GUIContent& title,
                  MonoObject* style, MonoObject* skin, bool forceRect, bool modal)
{
    GUIWindowList& list = GetOrCreateGUIWindowList(state);
    GUIWindowState& windows = *state.windows;
    GUIWindow* window = list.Find(windowID);
    const bool isModal = window == nullptr && list.modal != nullptr && list.modal->id == windowID;
    if (isModal)
        window = list.modal;

    if (window == nullptr)
    {
        // Refused before anything is created, so the second modal window leaves no trace in the
        // list.
        if (modal && list.modal != nullptr)
        {
            LogWindowError("You cannot show two modal windows at once");
            return rect;
        }
        window = new GUIWindow(windowID);
        if (modal)
        {
            list.modal = window;
        }
        else
        {
            list.windows.push_back(window);
            list.needsSorting = true;
        }
    }
    else if (modal && !isModal)
    {
        if (list.modal == nullptr)
        {
            // An existing window becomes modal by moving from the array to the slot, keeping its
            // rect, ID list and focus. The array is marked for sorting to close the gap in the
            // numbering.
            list.windows.erase(std::find(list.windows.begin(), list.windows.end(), window));
            list.modal = window;
            list.needsSorting = true;
        }
        else
        {
            LogWindowError("Attempting to show modal windows at once; the newer windows will not be modal");
        }
    }
    SyncModal(windows, list);

    // The mark works once: a moved window keeps its stored rect for this call, and the next call's
    // rect counts again. If a drag left x at 120 and the script passes 100, it gets 120 back; if
    // it ignores that and passes 100 again, the window jumps back to 100.
    if (window->moved)
        window->moved = false;
    else
        window->rect = rect;

    window->title = title.text;
    window->tooltip = title.tooltip;
    window->titleImage = title.image;
    // The old handles must be freed before the fields are overwritten, or the objects they hold
    // could never be collected.
    window->ReleaseScriptReferences();
    window->function = StrongHandle(function);
    window->skin = StrongHandle(skin);
    window->style = StrongHandle(style);
    window->used = true;
    // This state is captured now because the function runs later, when the script may have changed
    // colours, enabled flag or matrix.
    window->enabled = state.enabled != 0;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.clip.GetMatrix();
    window->forceRect = forceRect;
    return window->rect;
}

void DragGUIWindow(GUIState& state, const Rectf& dragRect)
{
    GUIWindowList* list = GetGUIWindowList(state);
    GUIWindow* window = list != nullptr ? list->current : nullptr;
    if (window == nullptr)
    {
        LogWindowError("Dragwindow can only be called within a window callback");
        return;
    }
    // The ID is requested for each event type, before the switch, so that the controls after it
    // get the same IDs in each pass.
    const int id = state.GetControlID(0, kDragFocusType);
    InputEvent& event = state.Event();
    int& hotControl = state.eternal->hotControl;
    const Vector2f absolute = state.clip.GetAbsoluteMousePosition();
    switch (GetEventTypeForControl(state, id))
    {
        case kGUIMouseDown:
            if (Contains(dragRect, event.mousePosition))
            {
                hotControl = id;
                const Vector2f corner = TransformPoint(window->matrix, Vector2f(window->rect.x, window->rect.y));
                // Stores the distance from the window's corner to the mouse in absolute
                // coordinates. Under an identity matrix, a corner at (100, 50) pressed at (130,
                // 60) gives (30, 10); dragging to (200, 90) then puts the corner at (170, 80). The
                // offset stays fixed for the whole drag, so rounding does not add up.
                g_DragStart = absolute - corner;
                g_DraggedSize = Vector2f(window->rect.width, window->rect.height);
                event.type = kGUIUsed;
            }
            break;
        case kGUIMouseDrag:
            if (hotControl == id)
            {
                const Vector2f position = InverseTransform(window->matrix, absolute - g_DragStart);
                window->rect = Rectf(position.x, position.y, g_DraggedSize.x, g_DraggedSize.y);
                // Makes the next DoGUIWindow return the dragged rect instead of taking the
                // script's older one.
                window->moved = true;
                event.type = kGUIUsed;
            }
            break;
        case kGUIMouseUp:
            if (hotControl == id)
            {
                hotControl = 0;
                event.type = kGUIUsed;
            }
            break;
        default:
            break;
    }
}

void BringGUIWindowToFront(GUIState& state, int windowID)
{
    GUIWindowList* list = GetGUIWindowList(state);
    GUIWindow* window = list != nullptr ? list->Find(windowID) : nullptr;
    if (window == nullptr)
        return;
    // Starting at 0 and going one below the minimum puts the window in front even when several
    // calls come before a sort: the first gets -1, the next -2, and the latest call wins. Only
    // windows in the array are found, so a modal one is left alone.
    int smallest = 0;
    for (const GUIWindow* other : list->windows)
        smallest = std::min(smallest, other->order);
    window->order = smallest - 1;
    list->needsSorting = true;
}

void BringGUIWindowToBack(GUIState& state, int windowID)
{
    GUIWindowList* list = GetGUIWindowList(state);
    GUIWindow* window = list != nullptr ? list->Find(windowID) : nullptr;
    if (window == nullptr)
        return;
    // With orders 0, 1 and 2 the window gets 3 and sorts last; the next sort closes the gap it
    // left.
    int largest = 0;
    for (const GUIWindow* other : list->windows)
        largest = std::max(largest, other->order);
    window->order = largest + 1;
    list->needsSorting = true;
}

void FocusGUIWindow(GUIState& state, int windowID)
{
    state.FocusWindow(windowID);
}

void MoveGUIWindow(GUIState& state, int windowID, const Rectf& rect)
{
    GUIWindowList* list = GetGUIWindowList(state);
    GUIWindow* window = list != nullptr ? list->Find(windowID) : nullptr;
    if (window == nullptr && list != nullptr && list->modal != nullptr && list->modal->id == windowID)
        window = list->modal;
    // An unchanged rect does not set the moved mark, so the script's next rect still counts.
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}

Rectf GetGUIWindowRect(const GUIState& state, int windowID)
{
    GUIWindowList* list = GetGUIWindowList(state);
    if (list == nullptr)
        return Rectf(0, 0, 0, 0);
    if (const GUIWindow* window = list->Find(windowID))
        return window->rect;
    if (list->modal != nullptr && list->modal->id == windowID)
        return list->modal->rect;
    return Rectf(0, 0, 0, 0);
}

GUIWindow* FindFocusedGUIWindow(const GUIState& state)
{
    GUIWindowList* list = GetGUIWindowList(state);
    if (list == nullptr)
        return nullptr;
    const int focused = state.windows->focusedWindowID;
    if (GUIWindow* window = list->Find(focused))
        return window;
    return list->modal != nullptr && list->modal->id == focused ? list->modal : nullptr;
}

GUIWindow* FindGUIWindowUnderMouse(const GUIState& state)
{
    GUIWindowList* list = GetGUIWindowList(state);
    if (list == nullptr)
        return nullptr;
    // Each window may have been shown under its own matrix, so the absolute mouse position is
    // taken into each window's space before the test. The array is front first, which makes the
    // first hit the topmost window. A modal window is tried before the others, but a miss on it
    // goes on to them; keeping them from reacting is up to the callers.
    const Vector2f mouse = state.clip.GetAbsoluteMousePosition();
    if (list->modal != nullptr && Contains(list->modal->rect, InverseTransform(list->modal->matrix, mouse)))
        return list->modal;
    for (GUIWindow* window : list->windows)
    {
        if (Contains(window->rect, InverseTransform(window->matrix, mouse)))
            return window;
    }
    return nullptr;
}

void BeginGUIWindowPass(GUIState& state, bool clip, bool ignoreModal)
{
    GUIWindowList* list = GetGUIWindowList(state);
    if (list == nullptr)
        return;
    InputEvent& event = state.Event();
    if (clip)
        state.clip.BeginOnGUI(event);
    {
        // This inner scope ends before EndOnGUI, so the state and matrix are put back while the
        // pass's clip is still set up. Sorting comes next, because the hit tests depend on
        // front-first order.
        SavedGUIState saved(state);
        if (list->needsSorting)
            list->Sort();
        const bool modalRules = ModalRules(*list, ignoreModal);
        const int type = event.type;
        GUIWindowState& windows = *state.windows;
        GUIWindow* target = nullptr;
        switch (type)
        {
            case kGUIMouseDown:
                // Focus is dropped first, so a press beside all windows leaves none focused. Under
                // modal rules the modal window is the target wherever the press lands.
                windows.focusedWindowID = -1;
                target = modalRules ? list->modal : FindGUIWindowUnderMouse(state);
                if (target != nullptr)
                {
                    // Sorted windows are numbered from 0, so -1 is in front of them all. Pressing
                    // the last of 0, 1, 2 gives -1, 0, 1 and, after the sort, 0, 1, 2 again. A
                    // modal target is outside the array, so its order changes nothing there.
                    target->order = -1;
                    windows.focusedWindowID = target->id;
                    list->Sort();
                }
                break;
            case kGUIMouseUp:
            case kGUIMouseMove:
            case kGUIMouseDrag:
                if (modalRules)
                    target = list->modal;
                else
                    target = state.eternal->hotControl != 0 ? FindFocusedGUIWindow(state) : FindGUIWindowUnderMouse(state);
                break;
            case kGUIScrollWheel:
            case kGUIDragUpdated:
            case kGUIDragPerform:
            case kGUIDragExited:
                target = modalRules ? list->modal : FindGUIWindowUnderMouse(state);
                break;
            case kGUIRepaint:
                // Controls outside the windows may show hover only when no window covers the
                // mouse; EndGUIWindowPass sets the flag anew for each window.
                state.eternal->allowHover = !modalRules && FindGUIWindowUnderMouse(state) == nullptr;
                break;
            case kGUILayout:
                for (GUIWindow* window : list->windows)
                    window->used = false;
                if (!ignoreModal && list->modal != nullptr)
                    list->modal->used = false;
                break;
            default:
                target = modalRules ? list->modal : FindFocusedGUIWindow(state);
                break;
        }
        CallIfItHasAFunction(target, state);
        if (modalRules)
        {
            // Reads the event's type and the hot control again after the modal function ran. An
            // event it used is no longer one of these types and stays Used. Moves, drags and
            // releases are let through while a control is hot, so that a control outside the modal
            // window can finish what it began.
            const bool pointerWithoutHot = (event.type == kGUIMouseUp || event.type == kGUIMouseMove ||
                                            event.type == kGUIMouseDrag) &&
                                           state.eternal->hotControl == 0;
            if (event.type == kGUIMouseDown || event.type == kGUIScrollWheel || pointerWithoutHot)
                event.type = kGUIIgnore;
        }
    }
    if (clip)
        state.clip.EndOnGUI(event);
}

void EndGUIWindowPass(GUIState& state, bool ignoreModal)
{
    GUIWindowList* list = GetGUIWindowList(state);
    if (list == nullptr)
        return;
    InputEvent& event = state.Event();
    GUIWindowState& windows = *state.windows;
    {
        SavedGUIState saved(state);
        if (event.type == kGUIRepaint)
        {
            GUIWindow* hovered = list->modal != nullptr ? list->modal : FindGUIWindowUnderMouse(state);
            // Walks from the last entry to the first, so the front window is drawn last and lies
            // on top. The modal window is not in this array; RepaintGUIModalWindow draws it.
            for (auto it = list->windows.rbegin(); it != list->windows.rend(); ++it)
            {
                state.eternal->allowHover = *it == hovered && list->modal == nullptr;
                CallIfItHasAFunction(*it, state);
            }
            state.eternal->allowHover = ignoreModal || list->modal == nullptr;
        }
        else if (event.type == kGUILayout)
        {
            for (auto it = list->windows.begin(); it != list->windows.end();)
            {
                if ((*it)->used)
                {
                    ++it;
                    continue;
                }
                // The current pointer must not outlive the window it points to.
                if (list->current == *it)
                    list->current = nullptr;
                delete *it;
                it = list->windows.erase(it);
                list->needsSorting = true;
            }
            // With the modal rules off, the modal window's used mark was not cleared at the
            // beginning of the Layout either, so it says nothing here and the window is kept.
            if (!ignoreModal && list->modal != nullptr && !list->modal->used)
            {
                delete list->modal;
                list->modal = nullptr;
                SyncModal(windows, *list);
            }
            if (list->Find(windows.focusedWindowID) == nullptr)
                windows.focusedWindowID = -1;
            if (list->needsSorting)
                list->Sort();
            if (!ignoreModal)
                CallIfItHasAFunction(list->modal, state);
            // A window function may show or hide windows: walk a copy.
            const std::vector<GUIWindow*> frontToBack = list->windows;
            for (GUIWindow* window : frontToBack)
            {
                // The copied pointer is looked up before it is used: a window that an earlier
                // function turned modal or removed is no longer in the array and is skipped.
                if (std::find(list->windows.begin(), list->windows.end(), window) != list->windows.end())
                    CallIfItHasAFunction(window, state);
            }
        }
    }
    // The handles survive a Layout, so that a later BeginGUIWindowPass still has functions to
    // route events to. With a modal window under modal rules they are also kept, because
    // RepaintGUIModalWindow still needs them and releases them itself.
    if (event.type != kGUILayout && (ignoreModal || list->modal == nullptr))
        ReleaseAllScriptReferences(*list);
}

void RepaintGUIModalWindow(GUIState& state)
{
    GUIWindowList* list = GetGUIWindowList(state);
    if (list == nullptr)
        return;
    InputEvent& event = state.Event();
    if (event.type == kGUIRepaint)
    {
        state.eternal->allowHover = true;
        // The hover flag is set before the save and is not part of it, so it stays true after the
        // call.
        SavedGUIState saved(state);
        CallIfItHasAFunction(list->modal, state);
    }
    if (list->modal == nullptr || event.type != kGUILayout)
        ReleaseAllScriptReferences(*list);
}
