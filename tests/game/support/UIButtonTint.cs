using NexilEngine;

// Stands in for the UI toolkit's button tint until the toolkit lands (which
// removes this file). The toolkit's tint has to carry the same sound switch:
// a flag, true by default, that the button script copies when it starts.
public class UIButtonTint : MonoBehaviour
{
    public bool playSound = true;
    public bool isEnabled = true;
}
