using NexilEngine;

// Put on a scene's camera object: hands its camera to the camera manager as
// the main camera when the object wakes.
public class MainCameraRegistrar : MonoBehaviour
{
    public void Awake()
    {
        Camera own = GetComponent<Camera>();
        if (own != null)
            CameraManager.Instance.SetMainCamera(own);
    }
}
