using NexilEngine;

// One running shake of one camera: where the camera and the GUI offset were
// when it began, and the shake's current view offset, view rotation and GUI
// offset, which the shaker averages over all shakes of the camera.
public class ShakeState
{
    public Vector3 startPosition;
    public Quaternion startRotation;
    public Vector2 startGuiOffset;
    public Vector3 position;
    public Quaternion rotation;
    public Vector2 guiOffset;

    public ShakeState(Vector3 position, Quaternion rotation, Vector2 guiOffset)
    {
        startPosition = position;
        startRotation = rotation;
        startGuiOffset = guiOffset;
        this.position = position;
        this.rotation = rotation;
        this.guiOffset = guiOffset;
    }
}
