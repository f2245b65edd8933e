// One unit's visible reaction to a hit, driven by the hit-reaction action
// every frame until done. Main thread only.
public class HitReaction
{
    public const string HitClip = "hit";
    public const int PlayOnce = 1;
    public const int PlayLoop = 2;

    public FightSprite target;
    public FightSprite attacker;
    public bool done;
    // Each kind uses it in its own way.
    public float timer;

    public virtual void Stop()
    {
    }

    public virtual void Update(float deltaTime)
    {
    }

    public virtual void Start()
    {
    }
}
