using NexilEngine;

// The frame's input: the mouse, the touches, the typed text, the keys and
// the controller, processed by the UI camera that handles events.
public partial class UICamera
{
    void Update()
    {
        if (!Application.isPlaying || !handlesEvents)
            return;
        processingCamera = this;
        if (mouseInput || (touchInput && processMouseWithTouch))
            UpdateMouse();
        if (touchInput)
            UpdateTouches();
        if (customInputHook != null)
            customInputHook();
        if (mouseInput && s_SelectedObject != null && (KeyWentDown(cancelKey) || KeyWentDown(cancelKeyAlt)))
            selectedObject = null;
        if (s_SelectedObject != null)
        {
            string typed = Input.inputString;
            if (keyboardInput && Input.GetKeyDown(KeyCode.Delete))
                typed += DeleteKeyText;
            if (!string.IsNullOrEmpty(typed))
            {
                if (!keepTooltipOnMove)
                    HideTooltip();
                Notify(s_SelectedObject, InputMessage, typed);
            }
        }
        else
        {
            textInputFocused = false;
        }
        if (s_SelectedObject != null)
            UpdateKeysAndController();
        if (mouseInput && hoverObject != null)
        {
            float wheel = string.IsNullOrEmpty(scrollAxis) ? 0f : Input.GetAxis(scrollAxis);
            if (wheel != 0f)
                Notify(hoverObject, ScrollMessage, wheel);
            if (tooltipsEnabled && tooltipDueTime != 0f &&
                (tooltipDueTime < realTime || Input.GetKey(KeyCode.RightShift) || Input.GetKey(KeyCode.LeftShift)))
            {
                tooltipTarget = hoverObject;
                ShowTooltip(true);
            }
        }
        processingCamera = null;
    }

    // The mouse's ray cast runs here, at the physics rate, rather than every frame.
    void FixedUpdate()
    {
        if (!mouseInput || !Application.isPlaying || !handlesEvents)
            return;
        GameObject under = FindObjectUnder(Input.mousePosition);
        for (int i = 0; i < mouseButtons.Length; ++i)
            mouseButtons[i].over = under;
    }

    private static bool KeyWentDown(KeyCode key)
    {
        return key != KeyCode.None && Input.GetKeyDown(key);
    }

    private static bool KeyWentUp(KeyCode key)
    {
        return key != KeyCode.None && Input.GetKeyUp(key);
    }

    private void UpdateMouse()
    {
        // Otherwise the fixed step's cast is fresh enough.
        bool cast = mouseInput && Time.timeScale < 0.9f;
        for (int i = 0; !cast && i < mouseButtons.Length; ++i)
            cast = Input.GetMouseButton(i) || Input.GetMouseButtonUp(i);

        MouseOrTouch first = mouseButtons[0];
        Vector2 position = Input.mousePosition;
        first.delta = position - lastPointerPosition;
        first.position = position;
        bool moved = position.x != lastPointerPosition.x || position.y != lastPointerPosition.y;
        lastPointerPosition = position;
        if (cast)
        {
            GameObject under = FindObjectUnder(position);
            for (int i = 0; i < mouseButtons.Length; ++i)
                mouseButtons[i].over = under;
        }
        for (int i = 1; i < mouseButtons.Length; ++i)
        {
            mouseButtons[i].position = first.position;
            mouseButtons[i].delta = first.delta;
            mouseButtons[i].over = first.over;
        }

        bool held = Input.GetMouseButton(0) || Input.GetMouseButton(1) || Input.GetMouseButton(2);
        if (held)
        {
            tooltipDueTime = 0f;
        }
        else if (mouseInput && moved && (!keepTooltipOnMove || hoverObject != first.over))
        {
            if (tooltipDueTime != 0f)
                tooltipDueTime = realTime + tooltipDelay;
            else
                HideTooltip();
        }
        if (mouseInput && !held && hoverObject != null && hoverObject != first.over)
        {
            HideTooltip();
            Highlight(hoverObject, false);
            hoverObject = null;
        }
        if (mouseInput)
        {
            for (int i = 0; i < mouseButtons.Length; ++i)
            {
                bool down = Input.GetMouseButtonDown(i);
                bool up = Input.GetMouseButtonUp(i);
                activePointer = mouseButtons[i];
                pointerId = -1 - i;
                if (down)
                    activePointer.pressCamera = eventCamera;
                else if (activePointer.pressed != null)
                    eventCamera = activePointer.pressCamera;
                HandlePointer(down, up);
            }
            activePointer = null;
        }
        if (mouseInput && !held && hoverObject != first.over)
        {
            tooltipDueTime = realTime + tooltipDelay;
            hoverObject = first.over;
            Highlight(hoverObject, true);
        }
    }

    private void UpdateTouches()
    {
        int count = Input.touchCount;
        if (!multiTouch && count > 1)
            count = 1;
        for (int i = 0; i < count; ++i)
        {
            Touch touch = Input.GetTouch(i);
            pointerId = multiTouch ? touch.fingerId : 1;
            MouseOrTouch p = GetTouch(pointerId);
            activePointer = p;
            bool pressed = touch.phase == TouchPhase.Began || p.isNew;
            bool released = touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled;
            p.isNew = false;
            Vector2 position = touch.position;
            p.delta = pressed ? Vector2.zero : position - p.position;
            p.position = position;
            p.over = FindObjectUnder(position);
            lastPointerPosition = position;
            if (pressed)
                p.pressCamera = eventCamera;
            else if (p.pressed != null)
                eventCamera = p.pressCamera;
            // The system saw a repeated tap: the coming click is a double click.
            if (touch.tapCount > 1)
                p.lastClickTime = realTime;
            HandlePointer(pressed, released);
            if (released)
                RemoveTouch(pointerId);
            activePointer = null;
        }
    }

    // The submit keys press and release the selected object; arrows (and
    // WASD outside text fields), Tab, the cancel keys and the controller's
    // stick send it key messages.
    private void UpdateKeysAndController()
    {
        pointerId = -100;
        activePointer = controllerPointer;
        textInputFocused = s_SelectedObject.GetComponent<UITextInput>() != null;

        bool down = KeyWentDown(submitKey) || KeyWentDown(submitKeyAlt);
        bool up = KeyWentUp(submitKey) || KeyWentUp(submitKeyAlt);
        if (down || up)
        {
            controllerPointer.over = s_SelectedObject;
            HandlePointer(down, up);
            controllerPointer.over = null;
        }

        int vertical = 0;
        int horizontal = 0;
        if (keyboardInput)
        {
            if (textInputFocused)
            {
                vertical += GetDirection(KeyCode.UpArrow, KeyCode.DownArrow);
                horizontal += GetDirection(KeyCode.RightArrow, KeyCode.LeftArrow);
            }
            else
            {
                vertical += GetDirection(KeyCode.W, KeyCode.UpArrow, KeyCode.S, KeyCode.DownArrow);
                horizontal += GetDirection(KeyCode.D, KeyCode.RightArrow, KeyCode.A, KeyCode.LeftArrow);
            }
        }
        if (controllerInput)
        {
            if (!string.IsNullOrEmpty(verticalAxis))
                vertical += GetDirection(verticalAxis);
            if (!string.IsNullOrEmpty(horizontalAxis))
                horizontal += GetDirection(horizontalAxis);
        }
        if (vertical != 0)
            Notify(s_SelectedObject, KeyMessage, vertical > 0 ? KeyCode.UpArrow : KeyCode.DownArrow);
        if (horizontal != 0)
            Notify(s_SelectedObject, KeyMessage, horizontal > 0 ? KeyCode.RightArrow : KeyCode.LeftArrow);
        if (keyboardInput && Input.GetKeyDown(KeyCode.Tab))
            Notify(s_SelectedObject, KeyMessage, KeyCode.Tab);
        if (KeyWentDown(cancelKey))
            Notify(s_SelectedObject, KeyMessage, KeyCode.Escape);
        if (KeyWentDown(cancelKeyAlt))
            Notify(s_SelectedObject, KeyMessage, KeyCode.Escape);
        activePointer = null;
    }

    // 1 when the up key went down this frame, -1 for the down key, else 0.
    public static int GetDirection(KeyCode up, KeyCode down)
    {
        if (Input.GetKeyDown(up))
            return 1;
        if (Input.GetKeyDown(down))
            return -1;
        return 0;
    }

    public static int GetDirection(KeyCode up, KeyCode up2, KeyCode down, KeyCode down2)
    {
        if (Input.GetKeyDown(up) || Input.GetKeyDown(up2))
            return 1;
        if (Input.GetKeyDown(down) || Input.GetKeyDown(down2))
            return -1;
        return 0;
    }

    // A stick pushed past three quarters gives one step, and then one more
    // every quarter second while it stays there.
    public static int GetDirection(string axis)
    {
        float now = realTime;
        if (axisRepeatTime >= now)
            return 0;
        float value = Input.GetAxis(axis);
        if (value > AxisThreshold)
        {
            axisRepeatTime = now + AxisRepeatDelay;
            return 1;
        }
        if (value < -AxisThreshold)
        {
            axisRepeatTime = now + AxisRepeatDelay;
            return -1;
        }
        return 0;
    }
}
