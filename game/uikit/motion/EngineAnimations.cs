using NexilEngine;

// The toolkit's view of the engine's legacy Animation components: states by
// index in the component's order, played, timed and sampled by name.
public sealed class EngineAnimations : IUIAnimations
{
    public static readonly EngineAnimations instance = new EngineAnimations();

    private static AnimationState At(Behaviour animation, int state)
    {
        // The engine raises for an index outside its states; the toolkit's
        // callers take that as no state.
        Animation engine = animation as Animation;
        return engine != null && state >= 0 && state < engine.GetStateCount() ? engine.GetStateAtIndex(state) : null;
    }

    public Behaviour Find(GameObject go)
    {
        return go != null ? go.GetComponent<Animation>() : null;
    }

    public int StateCount(Behaviour animation)
    {
        Animation engine = animation as Animation;
        return engine != null ? engine.GetStateCount() : 0;
    }

    public string StateName(Behaviour animation, int state)
    {
        AnimationState s = At(animation, state);
        return s != null ? s.name : null;
    }

    public float GetSpeed(Behaviour animation, int state)
    {
        AnimationState s = At(animation, state);
        return s != null ? s.speed : 0f;
    }

    public void SetSpeed(Behaviour animation, int state, float speed)
    {
        AnimationState s = At(animation, state);
        if (s != null)
            s.speed = speed;
    }

    public float GetTime(Behaviour animation, int state)
    {
        AnimationState s = At(animation, state);
        return s != null ? s.time : 0f;
    }

    public void SetTime(Behaviour animation, int state, float time)
    {
        AnimationState s = At(animation, state);
        if (s != null)
            s.time = time;
    }

    public float GetLength(Behaviour animation, int state)
    {
        AnimationState s = At(animation, state);
        return s != null ? s.length : 0f;
    }

    public bool IsPlaying(Behaviour animation, string clip)
    {
        Animation engine = animation as Animation;
        if (engine == null)
            return false;
        return clip == null ? engine.isPlaying : engine.IsPlaying(clip);
    }

    public void Play(Behaviour animation, string clip)
    {
        Animation engine = animation as Animation;
        if (engine == null)
            return;
        if (clip == null)
            engine.Play();
        else
            engine.Play(clip);
    }

    public void CrossFade(Behaviour animation, string clip)
    {
        Animation engine = animation as Animation;
        if (engine != null)
            engine.CrossFade(clip);
    }

    public void SetLayer(Behaviour animation, int state, int layer)
    {
        AnimationState s = At(animation, state);
        if (s != null)
            s.layer = layer;
    }

    public void Sample(Behaviour animation)
    {
        Animation engine = animation as Animation;
        if (engine != null)
            engine.Sample();
    }
}
