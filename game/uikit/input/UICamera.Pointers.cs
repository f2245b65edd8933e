using NexilEngine;

// The pointer records and what one pointer's press, movement and release
// send: idle, pressed (press true), maybe dragging past the drag distance,
// released (press false, then a click and maybe a double click, or a drop).
public partial class UICamera
{
    // The finger's record, made (as new) when it has none.
    public static MouseOrTouch GetTouch(int fingerId)
    {
        MouseOrTouch record;
        if (!touchPointers.TryGetValue(fingerId, out record))
        {
            record = new MouseOrTouch();
            touchPointers.Add(fingerId, record);
        }
        return record;
    }

    public static void RemoveTouch(int fingerId)
    {
        touchPointers.Remove(fingerId);
    }

    // Pointers (fingers, mouse buttons, the controller) that hold a press.
    public static int CountPressing()
    {
        int count = controllerPointer.pressed != null ? 1 : 0;
        for (int i = 0; i < mouseButtons.Length; ++i)
        {
            if (mouseButtons[i].pressed != null)
                ++count;
        }
        foreach (MouseOrTouch touch in touchPointers.Values)
        {
            if (touch.pressed != null)
                ++count;
        }
        return count;
    }

    // Pointers that drag an object.
    public static int CountDragging()
    {
        int count = controllerPointer.dragged != null ? 1 : 0;
        for (int i = 0; i < mouseButtons.Length; ++i)
        {
            if (mouseButtons[i].dragged != null)
                ++count;
        }
        foreach (MouseOrTouch touch in touchPointers.Values)
        {
            if (touch.dragged != null)
                ++count;
        }
        return count;
    }

    private static bool IsMouse(MouseOrTouch pointer)
    {
        return pointer == mouseButtons[0] || pointer == mouseButtons[1] || pointer == mouseButtons[2];
    }

    // The active pointer's step for this frame.
    private void HandlePointer(bool pressed, bool released)
    {
        MouseOrTouch p = activePointer;
        bool isMouse = IsMouse(p);
        float dragDistance = isMouse ? mouseDragDistance : touchDragDistance;
        float clickDistance = isMouse ? mouseClickDistance : touchClickDistance;

        if (pressed)
        {
            HideTooltip();
            p.pressActive = true;
            Notify(p.pressed, PressMessage, s_False);
            p.pressed = p.over;
            p.dragged = p.over;
            p.clickMode = isMouse ? UIClickMode.IfNotMoved : UIClickMode.Always;
            p.totalDelta = Vector2.zero;
            p.dragStartTravel = Vector2.zero;
            p.dragActive = false;
            Notify(p.pressed, PressMessage, s_True);
            if (p.pressed != s_SelectedObject)
            {
                HideTooltip();
                selectedObject = null;
            }
        }
        else
        {
            if (!pressStaysOnObject && !released && p.pressActive && p.pressed != objectUnderPointer)
            {
                sendingDrag = true;
                Notify(p.pressed, PressMessage, s_False);
                p.pressed = objectUnderPointer;
                Notify(p.pressed, PressMessage, s_True);
                sendingDrag = false;
            }
            if (p.pressed != null && (p.delta.x != 0f || p.delta.y != 0f))
                Drag(p, dragDistance, clickDistance);
        }

        if (released)
            Release(p, dragDistance);
    }

    private void Drag(MouseOrTouch p, float dragDistance, float clickDistance)
    {
        p.totalDelta += p.delta;
        float moved = p.totalDelta.magnitude;
        if (!p.dragActive && moved > dragDistance)
        {
            p.dragActive = true;
            // The first drag message carries the whole movement so far.
            p.delta = p.totalDelta;
            p.dragStartTravel = p.totalDelta * (dragDistance / moved);
        }
        if (!p.dragActive || UIKitGame.DragLocked)
            return;
        HideTooltip();
        UIClickMode before = p.clickMode;
        sendingDrag = true;
        Notify(p.dragged, DragMessage, p.delta);
        sendingDrag = false;
        // A receiver may turn the click off, never back on.
        if (before == UIClickMode.Never)
            p.clickMode = UIClickMode.Never;
        else if (p.clickMode == UIClickMode.IfNotMoved && moved > clickDistance)
            p.clickMode = UIClickMode.Never;
    }

    // A pointer released after a press on nothing sends nothing: it has no
    // object to click, and nothing was dragged to drop.
    private void Release(MouseOrTouch p, float dragDistance)
    {
        p.pressActive = false;
        HideTooltip();
        GameObject pressedObject = p.pressed;
        if (pressedObject != null)
        {
            Notify(pressedObject, PressMessage, s_False);
            if (mouseInput && pressedObject == hoverObject)
                Notify(pressedObject, HoverMessage, s_True);
            if (p.dragged == p.over || (p.clickMode != UIClickMode.Never && p.totalDelta.magnitude < dragDistance))
            {
                if (pressedObject != s_SelectedObject)
                {
                    s_SelectedObject = pressedObject;
                    Notify(pressedObject, SelectMessage, s_True);
                }
                if (p.clickMode != UIClickMode.Never)
                {
                    float now = realTime;
                    Notify(pressedObject, ClickMessage, null);
                    if (now < p.lastClickTime + DoubleClickTime)
                        Notify(pressedObject, DoubleClickMessage, null);
                    p.lastClickTime = now;
                }
            }
            else
            {
                Notify(p.over, DropMessage, p.dragged);
            }
        }
        p.dragActive = false;
        p.pressed = null;
        p.dragged = null;
    }

    // Whether the pointer hovers the object or the keyboard has it selected.
    public static bool IsHighlighted(GameObject go)
    {
        for (int i = highlightEntries.Count; i > 0;)
        {
            UIHighlightEntry entry = highlightEntries[--i];
            if (entry.target == go)
                return true;
        }
        return false;
    }

    // Counts highlights per object, so that hover and keyboard selection
    // overlap: the first sends hover (true), the last to go hover (false).
    // Entries of destroyed objects are dropped on the way.
    public static void Highlight(GameObject go, bool on)
    {
        if (go == null)
            return;
        for (int i = highlightEntries.Count; i > 0;)
        {
            UIHighlightEntry entry = highlightEntries[--i];
            if (entry.target == null)
            {
                highlightEntries.RemoveAt(i);
                continue;
            }
            if (entry.target != go)
                continue;
            if (on)
            {
                ++entry.count;
            }
            else if (--entry.count < 1)
            {
                highlightEntries.RemoveAt(i);
                Notify(go, HoverMessage, s_False);
            }
            return;
        }
        if (!on)
            return;
        UIHighlightEntry added = new UIHighlightEntry();
        added.target = go;
        added.count = 1;
        highlightEntries.Add(added);
        Notify(go, HoverMessage, s_True);
    }

    // Sends the tooltip message to the tooltip target; hiding forgets it.
    public void ShowTooltip(bool show)
    {
        tooltipDueTime = 0f;
        Notify(tooltipTarget, TooltipMessage, Boxed(show));
        if (!show)
            tooltipTarget = null;
    }

    private void HideTooltip()
    {
        if (tooltipTarget != null)
            ShowTooltip(false);
    }
}
