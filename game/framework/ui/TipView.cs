using NexilEngine;

// The view behind the floating tip: its one label. A tip leaves by itself
// once it has been up for its lifetime, in real seconds (a paused game's
// tip goes too); a newer tip replaces it before that.
public class TipView : MonoBehaviour
{
    public const float ShownSeconds = 2.5f;

    public UITextWidget tipLabel;
    public float lifetime = ShownSeconds;
    // When the tip was first drawn; below 0 until then.
    private float m_ShownAt = -1f;

    public void SetText(string text)
    {
        if (tipLabel != null)
            tipLabel.text = text ?? string.Empty;
    }

    void Update()
    {
        float now = Time.realtimeSinceStartup;
        if (m_ShownAt < 0f)
            m_ShownAt = now;
        else if (now - m_ShownAt >= lifetime)
            DestroySelf();
    }

    public void DestroySelf()
    {
        Destroy(gameObject);
    }
}
