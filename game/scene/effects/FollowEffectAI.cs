using NexilEngine;

// A world effect that keeps to its target: its position, its rotation or
// both, with offsets added in world axes (not turned with the target).
public class FollowEffectAI : EffectAI
{
    public override void Update()
    {
        if (effectParams == null)
            return;
        GameObject target = effectParams.followTarget;
        if (target == null)
            return;
        Transform own = transform;
        Transform followed = target.transform;
        if (effectParams.followPosition)
            own.position = followed.position + effectParams.positionOffset;
        if (effectParams.followRotation)
            own.rotation = Quaternion.Euler(followed.eulerAngles + effectParams.rotationOffset);
    }
}
