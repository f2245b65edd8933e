using NexilEngine;

// The number a prefab gives its button; the window manager copies it into the
// button's script when it wires the button.
public class ButtonNumber : MonoBehaviour
{
    public int Number;
}
