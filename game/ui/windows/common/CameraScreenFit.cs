using NexilEngine;

// Widens an orthographic camera's view on a screen narrower than the
// 720 x 1280 design, so that the design's width stays in view.
public class CameraScreenFit : MonoBehaviour
{
    public float designWidth;
    public float designHeight;
    public float screenWidth;
    public float screenHeight;

    public CameraScreenFit()
    {
        designWidth = 720f;
        designHeight = 1280f;
    }

    void Start()
    {
        screenWidth = Screen.width;
        screenHeight = Screen.height;
        float design = designWidth / designHeight;
        float screen = screenWidth / screenHeight;
        Camera camera = GetComponent<Camera>();
        if (camera != null && screen < design)
            camera.orthographicSize = design / screen;
    }
}
