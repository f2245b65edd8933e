namespace NexilEngine
{
    // An engine object attached to a game object.
    public class Component : Object
    {
    }
}
