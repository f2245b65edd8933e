using NexilEngine;

// Gives its rigid body one push with a randomized force when it starts.
public class KxRandomForce : KxEffectBase
{
    public Vector3 force = new Vector3(0f, 300f, 0f);
    public Vector3 randomRange = new Vector3(100f, 100f, 100f);
    // The engine's force mode (0: a continuous force).
    public int forceMode;

    public void Start()
    {
        if (enabled)
            ApplyForce();
    }

    public void ApplyForce()
    {
        Rigidbody body = GetComponent<Rigidbody>();
        if (body == null)
            return;
        Vector3 push = new Vector3(Random.Range(-randomRange.x, randomRange.x) + force.x,
                                   Random.Range(-randomRange.y, randomRange.y) + force.y,
                                   Random.Range(-randomRange.z, randomRange.z) + force.z);
        body.AddForce(push, (ForceMode)forceMode);
    }
}
