using System;
using NexilEngine;

// What a requester hands through the spawner to the runner of one effect.
// The id is the spawner's handle; -1 until the spawner assigns one.
public class EffectParams
{
    public const int Unassigned = -1;

    public int id;
    public bool followPosition;
    public bool followRotation;
    public GameObject followTarget;
    public bool keepOnFinish;
    public Vector3 positionOffset;
    public Vector3 rotationOffset;
    public Action onFinished;

    public EffectParams()
    {
        Reset();
    }

    // The copy shares the target object and the callback with the source.
    public EffectParams(EffectParams source)
    {
        Reset();
        if (source == null)
            return;
        id = source.id;
        followPosition = source.followPosition;
        followRotation = source.followRotation;
        followTarget = source.followTarget;
        keepOnFinish = source.keepOnFinish;
        positionOffset = source.positionOffset;
        rotationOffset = source.rotationOffset;
        onFinished = source.onFinished;
    }

    // Back to the defaults, so that one object can be filled anew.
    public void Reset()
    {
        id = Unassigned;
        followPosition = false;
        followRotation = false;
        followTarget = null;
        keepOnFinish = false;
        positionOffset = Vector3.zero;
        rotationOffset = Vector3.zero;
        onFinished = null;
    }
}
