namespace NexilEngine
{
    // The engine's base of animation clips and other motions; scripts only hold it.
    public class Motion : Object
    {
    }
}
