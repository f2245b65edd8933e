using NexilEngine;

// Hands the UI camera's input messages on an object to code that does not
// own the object: each message calls its callback field, when set, with the
// object first. The fields are public so that users combine and remove
// targets directly; the relay keeps no other state.
public class UIEventRelay : MonoBehaviour
{
    public delegate void ObjectHandler(GameObject go);
    public delegate void StateHandler(GameObject go, bool state);
    public delegate void ScrollHandler(GameObject go, float delta);
    public delegate void DragHandler(GameObject go, Vector2 delta);
    public delegate void DropHandler(GameObject go, GameObject dropped);
    public delegate void InputHandler(GameObject go, string text);
    public delegate void KeyHandler(GameObject go, KeyCode key);

    // Kept for the user; the relay never reads it.
    public object parameter;

    public ObjectHandler submit;
    public ObjectHandler click;
    public ObjectHandler doubleClick;
    public StateHandler hover;
    public StateHandler press;
    public StateHandler select;
    public ScrollHandler scroll;
    public DragHandler drag;
    public DropHandler drop;
    public InputHandler input;
    public KeyHandler key;

    // The relay on the object, added when it has none.
    public static UIEventRelay Get(GameObject go)
    {
        UIEventRelay relay = go.GetComponent<UIEventRelay>();
        if (relay == null)
            relay = go.AddComponent<UIEventRelay>();
        return relay;
    }

    protected void OnSubmit()
    {
        if (submit != null)
            submit(gameObject);
    }

    protected void OnClick()
    {
        if (click != null)
            click(gameObject);
    }

    protected void OnDoubleClick()
    {
        if (doubleClick != null)
            doubleClick(gameObject);
    }

    protected void OnHover(bool isOver)
    {
        if (hover != null)
            hover(gameObject, isOver);
    }

    protected void OnPress(bool isPressed)
    {
        if (press != null)
            press(gameObject, isPressed);
    }

    protected void OnSelect(bool selected)
    {
        if (select != null)
            select(gameObject, selected);
    }

    protected void OnScroll(float delta)
    {
        if (scroll != null)
            scroll(gameObject, delta);
    }

    protected void OnDrag(Vector2 delta)
    {
        if (drag != null)
            drag(gameObject, delta);
    }

    protected void OnDrop(GameObject dropped)
    {
        if (drop != null)
            drop(gameObject, dropped);
    }

    protected void OnInput(string text)
    {
        if (input != null)
            input(gameObject, text);
    }

    protected void OnKey(KeyCode k)
    {
        if (key != null)
            key(gameObject, k);
    }
}
