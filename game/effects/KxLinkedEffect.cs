using NexilEngine;

// Speaks for an effect that was detached from this object: a speed rate
// applied to this object's hierarchy reaches the detached effect too.
public class KxLinkedEffect : KxEffectBase
{
    public GameObject linkedObject;

    public static KxLinkedEffect SetLinkedObject(GameObject host, GameObject linked)
    {
        KxLinkedEffect link = host.AddComponent<KxLinkedEffect>();
        link.linkedObject = linked;
        return link;
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (includeSpawned)
            ApplySpeedRateToChildren(linkedObject, rate);
    }
}
