using NexilEngine;

// The view behind the floating tip: its one label. The tip prefab destroys
// it by name once the tip has been shown.
public class TipView : MonoBehaviour
{
    public UITextWidget tipLabel;

    public void SetText(string text)
    {
        if (tipLabel != null)
            tipLabel.text = text ?? string.Empty;
    }

    public void DestroySelf()
    {
        Destroy(gameObject);
    }
}
