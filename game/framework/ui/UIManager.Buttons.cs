using NexilEngine;

// How windows wire their buttons.
public partial class UIManager
{
    // The object's button script, added when missing, takes the handler and
    // both arguments in the slot of the index; a prefab's button number is
    // copied in first.
    public void AddButtonEvent(GameObject target, int index, ButtonHandler handler, object arg1, object arg2)
    {
        ButtonScript button = target.GetComponent<ButtonScript>();
        if (button == null)
            button = target.AddComponent<ButtonScript>();
        ButtonNumber buttonNumber = target.GetComponent<ButtonNumber>();
        if (buttonNumber != null)
            button.SetNumber(buttonNumber.Number);
        button.SetEvent(index, handler, arg1, arg2);
    }

    public void SetButtonTag(string text, GameObject target)
    {
        ButtonScript button = target.GetComponent<ButtonScript>();
        if (button != null)
            button.SetTag(text);
    }
}
