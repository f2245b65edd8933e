using NexilEngine;

// The steps of the value kind: each eases every component of the prepared
// start and end values at the current progress, publishes the result in the
// tween's own table under the current-value key (a new boxed value each time)
// and, at exactly the end of a forward pass, publishes the end value itself.
// Nothing accumulates between frames.
public partial class Tweener
{
    public void StepFloat()
    {
        workFloats[2] = easingFn(workFloats[0], workFloats[1], progress);
        argTable[Key.CurrentValue] = workFloats[2];
        if (progress == 1f)
            argTable[Key.CurrentValue] = workFloats[1];
    }

    public void StepVector2()
    {
        workVec2[2] = new Vector2(easingFn(workVec2[0].x, workVec2[1].x, progress),
                                  easingFn(workVec2[0].y, workVec2[1].y, progress));
        argTable[Key.CurrentValue] = workVec2[2];
        if (progress == 1f)
            argTable[Key.CurrentValue] = workVec2[1];
    }

    public void StepVector3()
    {
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        argTable[Key.CurrentValue] = workVec3[2];
        if (progress == 1f)
            argTable[Key.CurrentValue] = workVec3[1];
    }

    public void StepColorValue()
    {
        workColors[0, 2] = EaseColor(workColors[0, 0], workColors[0, 1], progress);
        argTable[Key.CurrentValue] = workColors[0, 2];
        if (progress == 1f)
            argTable[Key.CurrentValue] = workColors[0, 1];
    }

    public void StepRect()
    {
        Rect from = workRects[0];
        Rect to = workRects[1];
        workRects[2] = new Rect(easingFn(from.x, to.x, progress), easingFn(from.y, to.y, progress),
                                easingFn(from.width, to.width, progress), easingFn(from.height, to.height, progress));
        argTable[Key.CurrentValue] = workRects[2];
        if (progress == 1f)
            argTable[Key.CurrentValue] = workRects[1];
    }

    // The one-shot sound plays once when its run begins; its step does nothing.
    public void StepAudioClip()
    {
    }

    private Vector3 EaseVector3(Vector3 from, Vector3 to, float t)
    {
        return new Vector3(easingFn(from.x, to.x, t), easingFn(from.y, to.y, t), easingFn(from.z, to.z, t));
    }

    // Channel by channel: r, g, b, a.
    private Color EaseColor(Color from, Color to, float t)
    {
        return new Color(easingFn(from.r, to.r, t), easingFn(from.g, to.g, t), easingFn(from.b, to.b, t),
                         easingFn(from.a, to.a, t));
    }
}
