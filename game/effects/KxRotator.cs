using NexilEngine;

// Turns its object at a constant angular speed, in degrees per second.
public class KxRotator : KxEffectBase
{
    public bool worldSpace;
    public Vector3 rotationSpeed = new Vector3(0f, 360f, 0f);

    public void Update()
    {
        float dt = GetDeltaTime();
        transform.Rotate(dt * rotationSpeed.x, dt * rotationSpeed.y, dt * rotationSpeed.z,
                         worldSpace ? Space.World : Space.Self);
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (KxSpeedRate.IsUsable(rate))
            rotationSpeed = rotationSpeed * rate;
    }
}
