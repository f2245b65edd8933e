using System;
using NexilEngine;

// The widget tweens' seam for a test that listens to a few of its members:
// a stand-in derives from this and overrides what the code under test calls;
// any other call fails the test, so that no call goes unseen.
internal abstract class TweensStandIn : IUITweens
{
    private static Exception Unexpected(string member)
    {
        return new NotSupportedException("the test's tweens do not expect " + member);
    }

    public virtual void FadeTo(GameObject go, float duration, Color to) { throw Unexpected("FadeTo"); }
    public virtual void MoveTo(GameObject go, float duration, Vector3 localPosition) { throw Unexpected("MoveTo"); }
    public virtual void ScaleTo(GameObject go, float duration, Vector3 localScale) { throw Unexpected("ScaleTo"); }
    public virtual bool IsMoving(GameObject go) { throw Unexpected("IsMoving"); }
    public virtual Behaviour[] FindTweens(GameObject go, bool includeChildren) { throw Unexpected("FindTweens"); }
    public virtual int GetGroup(Behaviour tween) { throw Unexpected("GetGroup"); }
    public virtual void Play(Behaviour tween, bool forward) { throw Unexpected("Play"); }
    public virtual void Reverse(Behaviour tween) { throw Unexpected("Reverse"); }
    public virtual void Reset(Behaviour tween) { throw Unexpected("Reset"); }
    public virtual int GetRunDirection(Behaviour tween) { throw Unexpected("GetRunDirection"); }

    public virtual void SetFinished(Behaviour tween, Action<Behaviour> finished, GameObject target, string message)
    {
        throw Unexpected("SetFinished");
    }

    public virtual void BeginColor(GameObject target, float duration, Color to) { throw Unexpected("BeginColor"); }
    public virtual void SettleColor(GameObject target, Color color) { throw Unexpected("SettleColor"); }

    public virtual void PlayPosition(GameObject target, Vector3 from, Vector3 to, float delay, float duration)
    {
        throw Unexpected("PlayPosition");
    }

    public virtual void PlayAlpha(GameObject target, float from, float to, float delay, float duration)
    {
        throw Unexpected("PlayAlpha");
    }

    public virtual void PlayScale(GameObject target, Vector3 from, Vector3 to, float delay, float duration)
    {
        throw Unexpected("PlayScale");
    }
}
