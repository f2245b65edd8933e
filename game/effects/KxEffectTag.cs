using NexilEngine;

// Marks an effect object; nothing looks for it.
public class KxEffectTag : MonoBehaviour
{
}
