using NexilEngine;

// The base of the time-driven effect components (texture-offset scrolls,
// sprite-sheet and curve animations): its own clock, an ended flag, and an
// end message sent to another object when the animation finishes.
public class KxAnimatedEffect : KxEffectBase
{
    public const string DefaultEndMessageName = "OnEffectAnimationEnded";

    protected KxEffectTimer timer;
    public GameObject endMessageTarget;
    public string endMessageName = DefaultEndMessageName;
    protected bool isEnded;

    // Jumps the clock; whether it runs is not changed.
    public virtual void SeekTime(float time)
    {
        if (timer != null)
            timer.BeginAt(time);
    }

    public virtual void ResumeAnimation()
    {
        if (timer != null)
            timer.Resume();
    }

    public virtual void PauseAnimation()
    {
        if (timer != null)
            timer.Pause();
    }

    // Plays the animation again from the beginning.
    public virtual void ResetAnimation()
    {
        isEnded = false;
        if (timer != null)
            timer.BeginAt(0f);
    }

    public void StartTimer()
    {
        if (timer == null)
            timer = new KxEffectTimer();
        isEnded = false;
        timer.Begin();
    }

    public void OnAnimationEnded()
    {
        isEnded = true;
        if (endMessageTarget != null)
            endMessageTarget.SendMessage(endMessageName, this, SendMessageOptions.DontRequireReceiver);
    }

    public bool IsEnded()
    {
        return isEnded;
    }

    // The animation's clock; null before it first starts.
    public KxEffectTimer Timer
    {
        get { return timer; }
    }

    public void SetEndMessageTarget(GameObject target)
    {
        endMessageTarget = target;
    }

    public void SetEndMessage(GameObject target, string methodName)
    {
        endMessageTarget = target;
        endMessageName = methodName;
    }
}
