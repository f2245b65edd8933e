namespace NexilEngine
{
    // Draws the particle system of its game object and those of the child
    // objects that have no renderer of their own.
    public sealed class ParticleSystemRenderer : Renderer
    {
        public ParticleSystemRenderer()
        {
        }
    }
}
