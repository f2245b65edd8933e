using NexilEngine;

// Widens or narrows the field of view of the camera on its object.
public class UIFieldOfViewTween : UICameraValueTween
{
    // Degrees; 0 without a camera.
    public float fieldOfView
    {
        get { return cameraValue; }
        set { cameraValue = value; }
    }

    protected override float cameraValue
    {
        get { return cachedCamera != null ? cachedCamera.fieldOfView : 0f; }
        set
        {
            if (cachedCamera != null)
                cachedCamera.fieldOfView = value;
        }
    }

    public static UIFieldOfViewTween Begin(GameObject go, float duration, float fieldOfView)
    {
        return BeginValue<UIFieldOfViewTween>(go, duration, fieldOfView);
    }
}
