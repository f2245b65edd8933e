using NexilEngine;

// A marker that scenes carry; nothing reads it.
public class SceneMarkerB : MonoBehaviour
{
}
