using NexilEngine;

// Marks a camera as the viewer that a scene optimizer takes when the scene
// has no main camera.
public class SceneMarkerA : MonoBehaviour
{
}
