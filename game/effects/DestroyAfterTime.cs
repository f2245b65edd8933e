using NexilEngine;

// Destroys its object a fixed time after it starts.
public class DestroyAfterTime : MonoBehaviour
{
    public float Delay = 5f;

    private void Start()
    {
        Object.Destroy(gameObject, Delay);
    }
}
