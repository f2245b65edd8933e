using NexilEngine;

// Colours a sprite along a list of colours by the slider's value on the
// same object (red, yellow, green by default), keeping the sprite's alpha.
public class UISliderTint : MonoBehaviour
{
    public UISpriteWidget target;
    public Color[] gradient = { Color.red, Color.yellow, Color.green };
    private UISliderControl m_Slider;

    protected void Start()
    {
        m_Slider = GetComponent<UISliderControl>();
        Apply();
    }

    protected void Update()
    {
        Apply();
    }

    private void Apply()
    {
        if (target == null || gradient == null || gradient.Length == 0 || m_Slider == null)
            return;
        int n = gradient.Length;
        float x = m_Slider.sliderValue * (n - 1);
        int i = Mathf.FloorToInt(x);
        Color c = gradient[0];
        if (i >= 0)
        {
            if (i + 1 < n)
                c = Color.Lerp(gradient[i], gradient[i + 1], x - i);
            else if (i < n)
                c = gradient[i];
            else
                c = gradient[n - 1];
        }
        c.a = target.color.a;
        target.color = c;
    }
}
