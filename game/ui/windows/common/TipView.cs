using NexilEngine;

// The view behind the floating tip: its one label. A tip leaves by itself
// a moment after it shows (a newer tip replaces it sooner).
public class TipView : MonoBehaviour
{
    public const float Lifetime = 2.5f;

    public UITextWidget tipLabel;

    void Start()
    {
        Invoke("DestroySelf", Lifetime);
    }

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
