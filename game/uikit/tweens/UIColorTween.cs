using NexilEngine;

// Tints every target its object has: the first widget on the object or
// below it, the material of its renderer, its light (lit only while the
// colour is not black).
public class UIColorTween : UITweener
{
    // Below this sum of red, green and blue a light is switched off.
    private const float kLightOffThreshold = 0.01f;

    public Color from = Color.white;
    public Color to = Color.white;

    private bool m_Cached;
    private UIWidget m_Widget;
    private Material m_Material;
    private Light m_Light;

    private void Cache()
    {
        m_Cached = true;
        m_Widget = GetComponentInChildren<UIWidget>();
        Renderer r = GetComponent<Renderer>();
        if (r != null)
            m_Material = r.material;
        m_Light = GetComponent<Light>();
    }

    // The widget's colour, else the light's, else the material's, else black.
    public Color color
    {
        get
        {
            if (!m_Cached)
                Cache();
            if (m_Widget != null)
                return m_Widget.color;
            if (m_Light != null)
                return m_Light.color;
            if (m_Material != null)
                return m_Material.color;
            return Color.black;
        }
        set
        {
            if (!m_Cached)
                Cache();
            if (m_Widget != null)
                m_Widget.color = value;
            if (m_Material != null)
                m_Material.color = value;
            if (m_Light != null)
            {
                m_Light.color = value;
                m_Light.enabled = value.r + value.g + value.b > kLightOffThreshold;
            }
        }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        float keep = 1f - factor;
        color = new Color(from.r * keep + to.r * factor, from.g * keep + to.g * factor, from.b * keep + to.b * factor,
                          from.a * keep + to.a * factor);
    }

    // From the colour now to the colour.
    public static UIColorTween Begin(GameObject go, float duration, Color color)
    {
        UIColorTween tween = Begin<UIColorTween>(go, duration);
        tween.from = tween.color;
        tween.to = color;
        tween.FinishBegin();
        return tween;
    }
}
