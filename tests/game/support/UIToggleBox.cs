using NexilEngine;

// Stands in for the UI toolkit's toggle box until the toolkit lands (which
// removes this file): its checked state, which the toolkit flips on a click
// before the button script hears of it.
public class UIToggleBox : MonoBehaviour
{
    public bool isChecked;
}
