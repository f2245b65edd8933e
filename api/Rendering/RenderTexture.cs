namespace NexilEngine
{
    // A texture that cameras render into; scripts get it from a camera's target.
    public sealed partial class RenderTexture : Texture
    {
    }
}
