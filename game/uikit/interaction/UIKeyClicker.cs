using NexilEngine;

// Makes a key work as a tap on this object: the press message when the key
// goes down, the release and the click when it comes up. Keys are left to a
// text input while one has the keyboard.
public class UIKeyClicker : MonoBehaviour
{
    public KeyCode keyCode = KeyCode.None;

    private void Update()
    {
        if (UICamera.textInputFocused || keyCode == KeyCode.None)
            return;
        if (Input.GetKeyDown(keyCode))
            SendMessage(UICamera.PressMessage, true, SendMessageOptions.DontRequireReceiver);
        if (Input.GetKeyUp(keyCode))
        {
            SendMessage(UICamera.PressMessage, false, SendMessageOptions.DontRequireReceiver);
            SendMessage(UICamera.ClickMessage, SendMessageOptions.DontRequireReceiver);
        }
    }
}
