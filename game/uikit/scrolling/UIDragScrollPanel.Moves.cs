using NexilEngine;

// Moving the content: every move shifts the clip area the opposite way so
// that the visible area stays put on screen. Relative moves tell the scroll
// bars and the move listeners; jumps and the timed move do not.
public partial class UIDragScrollPanel
{
    // Offsets smaller than this leave the content where it is.
    private const float kMinCorrection = 0.001f;
    // The spring that brings released content back inside the clip area.
    private const float kConstrainStrength = 13f;
    // A timed move of no duration takes this many seconds.
    private const float kDefaultMoveSeconds = 1f;

    // By a local offset; the scroll bars and the move listeners follow.
    public void MoveBy(Vector3 localDelta)
    {
        Transform t = cachedTransform;
        t.localPosition += localDelta;
        ShiftClip(-localDelta.x, -localDelta.y);
        RefreshScrollBars(false);
        NotifyMoved(localDelta);
    }

    // Tells the move listeners of a move of the content by the local delta.
    public void NotifyMoved(Vector3 delta)
    {
        if (m_MoveListeners != null)
            m_MoveListeners(this, new ValueEventArgs(delta));
    }

    // By a world-space offset, taken into the content's space.
    public void MoveByWorld(Vector3 worldDelta)
    {
        Transform t = cachedTransform;
        MoveBy(t.InverseTransformPoint(worldDelta) - t.InverseTransformPoint(Vector3.zero));
    }

    // Moves the content by (dx, dy) and the clip area back, without telling
    // anyone; with barsOnly only the clip area moves and the bars follow.
    public void ShiftContent(float dx, float dy, bool barsOnly)
    {
        Bounds b = contentBounds;
        if (b.min.x == b.max.x || b.min.y == b.max.y)
            return;
        if (!barsOnly)
        {
            Transform t = cachedTransform;
            Vector3 position = t.localPosition;
            position.x += dx;
            position.y += dy;
            t.localPosition = position;
        }
        ShiftClip(-dx, -dy);
        if (barsOnly)
            RefreshScrollBars(false);
    }

    private void ShiftClip(float dx, float dy)
    {
        if (m_Panel == null)
            return;
        Vector4 clip = m_Panel.clipRange;
        clip.x += dx;
        clip.y += dy;
        m_Panel.clipRange = clip;
    }

    // An immediate jump of the content to the local position, the clip area
    // following; any motion stops.
    public void MoveRelative(Vector3 position)
    {
        enabled = false;
        DisableSpring();
        Transform t = cachedTransform;
        Vector3 offset = position - t.localPosition;
        t.localPosition = position;
        ShiftClip(-offset.x, -offset.y);
        m_Velocity = Vector3.zero;
        m_Scroll = 0f;
        enabled = true;
    }

    // Brings the content back inside the clip area: on a spring when not
    // instant and the release mode springs, else at once (which stops its
    // motion). False when it is inside already.
    public bool ConstrainToClip(bool instant)
    {
        if (m_Panel == null)
            return false;
        Bounds b = contentBounds;
        Vector2 offset = m_Panel.ConstrainOffset(b.min, b.max);
        if (!(offset.magnitude > kMinCorrection))
            return false;
        if (!instant && releaseMode == UIReleaseMode.VelocityAndSpring)
        {
            UIContentSpring.Begin(m_Panel.gameObject, cachedTransform.localPosition + (Vector3)offset,
                                  kConstrainStrength);
        }
        else
        {
            MoveBy(offset);
            m_Velocity = Vector3.zero;
            m_Scroll = 0f;
        }
        return true;
    }

    public void DisableSpring()
    {
        UIContentSpring spring = GetComponent<UIContentSpring>();
        if (spring != null)
            spring.enabled = false;
    }

    // A move of the content to the local position over the seconds (at most
    // one at a time: a call while one runs is ignored).
    public void BeginMoveTo(float duration, Vector3 target)
    {
        BeginMoveTo(duration, target, null, null);
    }

    // The same, calling finished with the argument at the end when both are
    // set.
    public void BeginMoveTo(float duration, Vector3 target, System.Action<object> finished, object argument)
    {
        if (m_Moving)
            return;
        m_MoveDuration = duration > 0f ? duration : kDefaultMoveSeconds;
        m_MoveState[0] = cachedTransform.localPosition;
        m_MoveState[1] = target;
        m_MoveFinished = finished;
        m_MoveFinishedArgument = argument;
        m_LastPosition = m_MoveState[0];
        m_MoveElapsed = 0f;
        m_MoveProgress = 0f;
        m_Moving = true;
        DisableSpring();
    }

    // One step of the timed move, to its place at the current progress.
    public void StepMoveTo()
    {
        Vector3 start = m_MoveState[0];
        Vector3 target = m_MoveState[1];
        m_MoveState[2] = new Vector3(start.x + (target.x - start.x) * m_MoveProgress,
                                     start.y + (target.y - start.y) * m_MoveProgress,
                                     start.z + (target.z - start.z) * m_MoveProgress);
        Vector3 delta = m_MoveState[2] - cachedTransform.localPosition;
        ShiftContent(delta.x, delta.y, false);
    }
}
