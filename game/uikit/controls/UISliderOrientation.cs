// The axis along which a slider's track runs.
public enum UISliderOrientation
{
    Horizontal = 0,
    Vertical = 1,
}
