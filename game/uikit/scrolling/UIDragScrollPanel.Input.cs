using NexilEngine;

// The press, drag and wheel input the content items' forwarders hand on,
// and what a release does: spring the content back inside the clip area, or
// send content smaller than the clip area back to its start.
public partial class UIDragScrollPanel
{
    // The spring that sends small content back to its start.
    private const float kSnapBackStrength = 30f;
    // How much of a drag step's speed the velocity takes.
    private const float kVelocityShare = 0.67f;
    private const float kGainScale = 0.01f;
    // Beyond the bounds a drag moves half as far.
    private const float kResistance = 0.5f;

    private bool isLive
    {
        get { return enabled && gameObject.activeInHierarchy; }
    }

    public void HandlePress(bool pressed)
    {
        if (skipDragThreshold && pressed)
        {
            m_DragStarted = false;
            m_DragStartOffset = Vector2.zero;
        }
        if (!isLive)
            return;
        if (!pressed && m_DragId == UICamera.pointerId)
            m_DragId = kNoDrag;
        InvalidateBounds();
        m_NeedsScrolling = needsScrolling;
        if (!m_NeedsScrolling)
            return;
        m_Pressed = pressed;
        if (pressed)
        {
            m_Velocity = Vector3.zero;
            m_Scroll = 0f;
            DisableSpring();
            m_LastPosition = UICamera.lastHit.point;
            m_DragPlane = new Plane(cachedTransform.rotation * Vector3.back, m_LastPosition);
            return;
        }
        if ((!snapBackWhenFits || needsScrollingBySize) && keepInsideClip && isClipping &&
            releaseMode == UIReleaseMode.VelocityAndSpring)
        {
            ConstrainToClip(false);
        }
        else if (snapBackWhenFits && isSmallerThanClip)
        {
            Vector4 clip = m_Panel.clipRange;
            Vector3 offset = new Vector3(axisFactor.x != 0f ? clip.x : 0f, axisFactor.y != 0f ? clip.y : 0f, 0f);
            enabled = false;
            UIContentSpring spring =
                UIContentSpring.Begin(m_Panel.gameObject, cachedTransform.localPosition + offset, kSnapBackStrength);
            spring.finished = OnSnapBackFinished;
        }
        if (dragEnded != null)
            dragEnded();
    }

    // The end of the snap-back spring: the content jumps to its start.
    public void OnSnapBackFinished()
    {
        DisableSpring();
        m_Velocity = Vector3.zero;
        m_Scroll = 0f;
        enabled = true;
        MoveRelative(m_CachedStartPosition);
    }

    // A drag step of the UI camera's active pointer: the content follows the
    // pointer's point on the drag plane, on the unlocked axes.
    public void HandleDrag()
    {
        if (!isLive || !m_NeedsScrolling)
            return;
        if (m_DragId == kNoDrag)
            m_DragId = UICamera.pointerId;
        MouseOrTouch touch = UICamera.activePointer;
        Camera cam = UICamera.eventCamera;
        if (touch == null || cam == null)
            return;
        touch.clickMode = UICamera.UIClickMode.IfNotMoved;

        Vector2 screen = touch.position;
        if (skipDragThreshold)
        {
            // Only the travel up to the drag distance is left out: what the
            // finger moved past it in the same frame is the drag's, so the
            // content lags the finger by the same distance at any frame rate.
            if (!m_DragStarted)
            {
                m_DragStarted = true;
                m_DragStartOffset = touch.dragStartTravel;
            }
            screen -= m_DragStartOffset;
        }
        Ray ray = cam.ScreenPointToRay(new Vector3(screen.x, screen.y, 0f));
        float distance;
        if (!m_DragPlane.Raycast(ray, out distance))
            return;
        Vector3 point = ray.GetPoint(distance);
        Vector3 offset = point - m_LastPosition;
        m_LastPosition = point;

        if (offset.x != 0f || offset.y != 0f)
        {
            Transform t = cachedTransform;
            offset = t.InverseTransformDirection(offset);
            offset.Scale(axisFactor);
            offset = t.TransformDirection(offset);
        }
        m_Velocity = Vector3.Lerp(m_Velocity, m_Velocity + offset * (kGainScale * inertiaGain), kVelocityShare);

        if (resistBeyondBounds && isOutsideClip)
        {
            MoveByWorld(offset * kResistance);
            m_Velocity *= kResistance;
        }
        else
        {
            MoveByWorld(offset);
        }
        if (keepInsideClip && isClipping && releaseMode != UIReleaseMode.VelocityAndSpring)
            ConstrainToClip(true);
    }

    private bool isOutsideClip
    {
        get
        {
            if (m_Panel == null)
                return false;
            Bounds b = contentBounds;
            return m_Panel.ConstrainOffset(b.min, b.max).magnitude > kMinCorrection;
        }
    }

    // The wheel adds to the scroll amount; a turn the other way starts it
    // again from 0.
    public void HandleScroll(float delta)
    {
        if (!isLive || wheelSensitivity == 0f)
            return;
        DisableSpring();
        m_NeedsScrolling = needsScrolling;
        if (Mathf.Sign(m_Scroll) != Mathf.Sign(delta))
            m_Scroll = 0f;
        m_Scroll += delta * wheelSensitivity;
    }
}
