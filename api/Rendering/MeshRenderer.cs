namespace NexilEngine
{
    // Draws the mesh of the game object's mesh filter.
    public sealed class MeshRenderer : Renderer
    {
        public MeshRenderer()
        {
        }
    }
}
