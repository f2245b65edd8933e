using NexilEngine;

// Hands the UI input messages its object receives on to a target object,
// each message only when its flag is set, under the same name and with the
// same argument. The object's other components hear them as usual.
public class UIEventForwarder : MonoBehaviour
{
    // None forwards nothing.
    public GameObject target;
    public bool forwardHover;
    public bool forwardPress;
    public bool forwardClick;
    public bool forwardDoubleClick;
    public bool forwardSelect;
    public bool forwardDrag;
    public bool forwardDrop;
    public bool forwardInput;
    public bool forwardSubmit;
    public bool forwardScroll;

    private void Forward(bool on, string message, object argument)
    {
        if (on && target != null)
            target.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    protected void OnHover(bool over)
    {
        Forward(forwardHover, UICamera.HoverMessage, over);
    }

    protected void OnPress(bool pressed)
    {
        Forward(forwardPress, UICamera.PressMessage, pressed);
    }

    protected void OnClick()
    {
        Forward(forwardClick, UICamera.ClickMessage, null);
    }

    protected void OnDoubleClick()
    {
        Forward(forwardDoubleClick, UICamera.DoubleClickMessage, null);
    }

    protected void OnSelect(bool selected)
    {
        Forward(forwardSelect, UICamera.SelectMessage, selected);
    }

    protected void OnDrag(Vector2 delta)
    {
        Forward(forwardDrag, UICamera.DragMessage, delta);
    }

    protected void OnDrop(GameObject dropped)
    {
        Forward(forwardDrop, UICamera.DropMessage, dropped);
    }

    protected void OnInput(string text)
    {
        Forward(forwardInput, UICamera.InputMessage, text);
    }

    protected void OnSubmit()
    {
        Forward(forwardSubmit, UITextInput.DefaultSubmitMessage, null);
    }

    protected void OnScroll(float delta)
    {
        Forward(forwardScroll, UICamera.ScrollMessage, delta);
    }
}
