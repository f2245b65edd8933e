using NexilEngine;

// Plays a sound on the UI sound channel when a UI event of its object
// matches its trigger. Acts only while enabled.
public class UITriggeredSound : MonoBehaviour
{
    public enum UISoundTrigger
    {
        OnClick = 0,
        OnHoverIn = 1,
        OnHoverOut = 2,
        OnPressDown = 3,
        OnRelease = 4,
    }

    // The engine audio clip.
    public Object clip;
    public UISoundTrigger trigger = UISoundTrigger.OnClick;
    public float volume = 1f;
    public float pitch = 1f;

    protected void OnHover(bool isOver)
    {
        if (enabled && ((isOver && trigger == UISoundTrigger.OnHoverIn) ||
                        (!isOver && trigger == UISoundTrigger.OnHoverOut)))
            UITools.PlayUISound(clip, volume, pitch);
    }

    protected void OnPress(bool isPressed)
    {
        if (enabled && ((isPressed && trigger == UISoundTrigger.OnPressDown) ||
                        (!isPressed && trigger == UISoundTrigger.OnRelease)))
            UITools.PlayUISound(clip, volume, pitch);
    }

    protected void OnClick()
    {
        if (enabled && trigger == UISoundTrigger.OnClick)
            UITools.PlayUISound(clip, volume, pitch);
    }
}
