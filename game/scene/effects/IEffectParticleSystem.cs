// What an effect runner needs of a particle system on its effect object:
// emptying it, stopping and pausing it (with the systems below it), and the
// render queue of its renderer's material.
public interface IEffectParticleSystem
{
    void Clear();
    void Stop();
    void Pause(bool withChildren);
    int renderQueue { get; set; }
}
