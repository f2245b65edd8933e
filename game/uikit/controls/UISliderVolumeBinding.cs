using NexilEngine;

// Ties the slider on the same object to the toolkit's sound volume: the
// slider starts at the volume and every change is written back.
public class UISliderVolumeBinding : MonoBehaviour
{
    private UISliderControl m_Slider;

    protected void Start()
    {
        m_Slider = GetComponent<UISliderControl>();
        if (m_Slider == null)
            return;
        m_Slider.sliderValue = UITools.effectVolume;
        m_Slider.notifyTarget = gameObject;
    }

    protected void OnSliderChange(float value)
    {
        UITools.effectVolume = value;
    }
}
