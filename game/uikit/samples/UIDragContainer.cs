using NexilEngine;

// Marks an object as a place that takes dragged items.
public class UIDragContainer : MonoBehaviour
{
}
