using System.Collections;
using NexilEngine;

// Drops its target from a local height of DropHeight to where it stood while
// it shrinks to its size, one frame after it starts, once.
public class PopInEffect : MonoBehaviour
{
    public const float DropHeight = 400f;
    public const float Delay = 0.05f;
    public const float Duration = 0.1f;

    public GameObject target;
    public bool playOnStart;
    public bool played;

    void Start()
    {
        StartCoroutine(PopInRoutine());
    }

    public IEnumerator PopInRoutine()
    {
        yield return new WaitForSeconds(0f);
        if (!played && target != null && playOnStart)
        {
            Transform moved = target.transform;
            Vector3 home = moved.localPosition;
            moved.localScale = UIConst.PopInStartScale;
            moved.localPosition = new Vector3(home.x, DropHeight, home.z);
            Tweener.ScaleTo(target, Tweener.MakeArgs(Tweener.Key.Scale, UIConst.PopInEndScale, Tweener.Key.Local, true,
                                                     Tweener.Key.Delay, Delay, Tweener.Key.Duration, Duration));
            Tweener.MoveTo(target, Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true,
                                                    Tweener.Key.Delay, Delay, Tweener.Key.Duration, Duration));
        }
        played = true;
    }
}
