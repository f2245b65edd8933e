using NexilEngine;

// Hides its own object when told to (by name, from an animation or a button).
public class SelfHider : MonoBehaviour
{
    public void Hide()
    {
        gameObject.SetActive(false);
    }
}
