namespace NexilEngine
{
    // A texture of six square faces; scripts only pass it on.
    public sealed class Cubemap : Texture
    {
    }
}
