using System.Globalization;
using NexilEngine;

// The button events of one object that receives the UI toolkit's input
// messages: nine slots by index (0 click, 1 double click, 2 press, 3 drag,
// 4 drop, 5 checked, 6 unchecked, 7 pressed, 8 released), each made the first
// time it is set. Clicks pass the global click throttle and the input lock;
// they play the click sound, turn a toggle box's new state into its checked
// or unchecked event and file the button's tag with the local-push scheduler.
// The sender handed to every handler is this script. Main thread only.
public class ButtonScript : MonoBehaviour
{
    public const int EventCount = 9;
    public const int ClickSoundId = 1031364;
    public const int CheckedSoundId = 1031366;
    public const string TagSeparator = "_";

    public ButtonEventSlot clickEvent;
    public ButtonEventSlot doubleClickEvent;
    public ButtonEventSlot pressEvent;
    public ButtonEventSlot dragEvent;
    public ButtonEventSlot dropEvent;
    public ButtonEventSlot checkedEvent;
    public ButtonEventSlot uncheckedEvent;
    public ButtonEventSlot pressedEvent;
    public ButtonEventSlot releasedEvent;
    public string tagText = "";
    public bool playSound = true;
    public int number;

    // An index outside 0 to 8 is ignored.
    public void SetEvent(int index, ButtonHandler handler, object arg1, object arg2)
    {
        if (index < 0 || index >= EventCount)
            return;
        ButtonEventSlot slot = GetSlot(index);
        if (slot == null)
        {
            slot = new ButtonEventSlot();
            SetSlot(index, slot);
        }
        slot.Set(handler, arg1, arg2);
    }

    public ButtonEventSlot GetSlot(int index)
    {
        switch (index)
        {
            case 0: return clickEvent;
            case 1: return doubleClickEvent;
            case 2: return pressEvent;
            case 3: return dragEvent;
            case 4: return dropEvent;
            case 5: return checkedEvent;
            case 6: return uncheckedEvent;
            case 7: return pressedEvent;
            case 8: return releasedEvent;
            default: return null;
        }
    }

    private void SetSlot(int index, ButtonEventSlot slot)
    {
        switch (index)
        {
            case 0: clickEvent = slot; break;
            case 1: doubleClickEvent = slot; break;
            case 2: pressEvent = slot; break;
            case 3: dragEvent = slot; break;
            case 4: dropEvent = slot; break;
            case 5: checkedEvent = slot; break;
            case 6: uncheckedEvent = slot; break;
            case 7: pressedEvent = slot; break;
            case 8: releasedEvent = slot; break;
        }
    }

    public void SetNumber(int n)
    {
        number = n;
        tagText = n.ToString(CultureInfo.InvariantCulture);
    }

    public void SetTag(string text)
    {
        tagText = number.ToString(CultureInfo.InvariantCulture) + TagSeparator + text;
    }

    // The slots stay; only their handlers go.
    public void ClearEvents()
    {
        for (int i = 0; i < EventCount; i++)
        {
            ButtonEventSlot slot = GetSlot(i);
            if (slot != null)
                slot.Clear();
        }
    }

    void Start()
    {
        UIButtonTint tint = GetComponent<UIButtonTint>();
        if (tint != null)
            playSound = tint.playSound;
    }

    void OnDestroy()
    {
        ClearEvents();
    }

    // The throttle counts a click refused by the input lock, so that a locked
    // burst of taps cannot fire the moment the lock lifts.
    void OnClick()
    {
        if (!UIManager.Instance.CanClick())
            return;
        IGameHost main = GameHost.Current;
        if (main != null && main.InputLocked)
            return;
        if (clickEvent != null)
        {
            if (playSound)
                PlaySound(ClickSoundId);
            clickEvent.Invoke(this, null);
        }
        UIToggleBox toggle = GetComponent<UIToggleBox>();
        if (toggle != null)
        {
            if (toggle.isChecked)
            {
                if (playSound)
                    PlaySound(CheckedSoundId);
                Raise(checkedEvent, null);
            }
            else
            {
                Raise(uncheckedEvent, null);
            }
        }
        if (number != 0 || tagText != "")
            LocalPushScheduler.Instance.Register(tagText);
    }

    void OnDoubleClick()
    {
        Raise(doubleClickEvent, null);
    }

    void OnPress(bool pressed)
    {
        Raise(pressEvent, pressed);
        Raise(pressed ? pressedEvent : releasedEvent, null);
    }

    void OnDrag(Vector2 delta)
    {
        Raise(dragEvent, delta);
    }

    void OnDrop(GameObject dropped)
    {
        Raise(dropEvent, dropped);
    }

    private void Raise(ButtonEventSlot slot, object value)
    {
        if (slot != null)
            slot.Invoke(this, value);
    }

    private static void PlaySound(int id)
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(id);
    }
}
