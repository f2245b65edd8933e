using NexilEngine;

// The controls' tweens while no tween part is installed: every value reaches
// its target at once, as a tween of no duration does, and no object carries
// a tween.
internal sealed class InstantTweens : IUITweens
{
    public static readonly InstantTweens instance = new InstantTweens();

    private static readonly Behaviour[] s_None = new Behaviour[0];

    public void FadeTo(GameObject go, float duration, Color to)
    {
        UIWidget widget = go.GetComponent<UIWidget>();
        if (widget != null)
            widget.color = to;
    }

    public void MoveTo(GameObject go, float duration, Vector3 localPosition)
    {
        go.transform.localPosition = localPosition;
    }

    public void ScaleTo(GameObject go, float duration, Vector3 localScale)
    {
        go.transform.localScale = localScale;
    }

    public bool IsMoving(GameObject go)
    {
        return false;
    }

    public Behaviour[] FindTweens(GameObject go, bool includeChildren)
    {
        return s_None;
    }

    public int GetGroup(Behaviour tween)
    {
        return 0;
    }

    public void Play(Behaviour tween, bool forward)
    {
    }

    public void Reverse(Behaviour tween)
    {
    }

    public void Reset(Behaviour tween)
    {
    }

    public int GetRunDirection(Behaviour tween)
    {
        return 1;
    }

    public void SetFinished(Behaviour tween, System.Action<Behaviour> finished, GameObject target, string message)
    {
    }

    public void BeginColor(GameObject target, float duration, Color to)
    {
        FadeTo(target, duration, to);
    }

    public void SettleColor(GameObject target, Color color)
    {
    }

    public void PlayPosition(GameObject target, Vector3 from, Vector3 to, float delay, float duration)
    {
        target.transform.localPosition = to;
    }

    public void PlayAlpha(GameObject target, float from, float to, float delay, float duration)
    {
        foreach (UIWidget widget in target.GetComponentsInChildren<UIWidget>(true))
        {
            Color color = widget.color;
            color.a = to;
            widget.color = color;
        }
    }

    public void PlayScale(GameObject target, Vector3 from, Vector3 to, float delay, float duration)
    {
        target.transform.localScale = to;
    }
}
