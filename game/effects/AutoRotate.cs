using NexilEngine;

// Turns its object about its own axes at a steady rate, in degrees per
// second, whatever the frame rate.
public class AutoRotate : MonoBehaviour
{
    public float SpeedX = 90f;
    public float SpeedY;
    public float SpeedZ;

    private void Update()
    {
        transform.Rotate(new Vector3(SpeedX, SpeedY, SpeedZ) * Time.deltaTime, Space.Self);
    }
}
