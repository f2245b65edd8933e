using NexilEngine;

// Zooms the orthographic camera on its object.
public class UIOrthoSizeTween : UICameraValueTween
{
    // Half the view's height in world units; 0 without a camera.
    public float orthographicSize
    {
        get { return cameraValue; }
        set { cameraValue = value; }
    }

    protected override float cameraValue
    {
        get { return cachedCamera != null ? cachedCamera.orthographicSize : 0f; }
        set
        {
            if (cachedCamera != null)
                cachedCamera.orthographicSize = value;
        }
    }

    public static UIOrthoSizeTween Begin(GameObject go, float duration, float size)
    {
        return BeginValue<UIOrthoSizeTween>(go, duration, size);
    }
}
