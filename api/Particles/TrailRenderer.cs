namespace NexilEngine
{
    // Draws a ribbon behind its moving game object.
    public sealed class TrailRenderer : Renderer
    {
        public TrailRenderer()
        {
        }
    }
}
