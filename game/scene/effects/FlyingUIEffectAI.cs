using NexilEngine;

// A window effect that, when it ends, first flies to its target point and
// only then goes away and tells its requester.
public class FlyingUIEffectAI : UIEffectAI
{
    public const float FlightDelay = 0.1f;
    public const float FlightDuration = 0.6f;

    public Vector3 targetPosition = Vector3.zero;

    public override void Finish()
    {
        Tweener.MoveTo(gameObject, Tweener.MakeArgs(Tweener.Key.Position, targetPosition, Tweener.Key.Local, true,
                                                    Tweener.Key.Delay, FlightDelay, Tweener.Key.Duration,
                                                    FlightDuration, Tweener.Key.Complete,
                                                    new Tweener.DoneCallback(OnArrived)));
    }

    private void OnArrived()
    {
        System.Action finished = effectParams != null ? effectParams.onFinished : null;
        DestroyImmediate(gameObject);
        if (finished != null)
            finished();
    }
}
