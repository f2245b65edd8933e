// When a particle burst bursts: on its timer, or when its object is destroyed.
public enum BurstMode
{
    ByTime = 0,
    OnDestroy = 1,
}
