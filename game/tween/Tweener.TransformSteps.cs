using System.Runtime.CompilerServices;
using NexilEngine;

// The steps of the transform kinds, one per frame: each eases from the
// prepared start to the prepared end (or shakes or punches by the prepared
// amount) and writes the object's transform. An object with a rigid body is
// stepped at the fixed rate; its transform is put back and the body is handed
// the new pose instead.
public partial class Tweener
{
    public void StepMoveTo()
    {
        preUpdate = transform.position;
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        Position = workVec3[2];
        if (progress == 1f)
            Position = workVec3[1];
        HandOverPosition();
    }

    public void StepMovePath()
    {
        preUpdate = transform.position;
        float f = easingFn(0f, 1f, progress);
        Position = workPath.Interpolate(Mathf.Clamp(f, 0f, 1f));
        if (TableHolds(FrameKey.OrientToPath) && (bool)argTable[Key.OrientToPath])
        {
            float lookAhead = argTable.Contains(Key.LookAhead) ? (float)argTable[Key.LookAhead] : Defaults.lookAhead;
            float g = easingFn(0f, 1f, System.Math.Min(1f, progress + lookAhead));
            argTable[Key.LookTarget] = workPath.Interpolate(Mathf.Clamp(g, 0f, 1f));
        }
        HandOverPosition();
    }

    // The path step as the delegate applyStep is given, kept so that
    // InvokeStep can tell it from any other.
    private ApplyStep BindPathStep()
    {
        m_BoundPathStep = StepMovePath;
        return m_BoundPathStep;
    }

    // No end snap: the translations of all frames add up to the last eased value.
    public void StepMoveBy()
    {
        preUpdate = transform.position;
        Vector3 kept = HoldOrientation();
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        transform.Translate(workVec3[2] - workVec3[3], space);
        workVec3[3] = workVec3[2];
        RestoreOrientation(kept);
        HandOverPosition();
    }

    public void StepScale()
    {
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        transform.localScale = workVec3[2];
        if (progress == 1f)
            transform.localScale = workVec3[1];
    }

    // No end snap: a look ends wherever its easing puts it.
    public void StepLookTo()
    {
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        SetRotation(workVec3[2]);
    }

    public void StepRotateTo()
    {
        preUpdate = transform.eulerAngles;
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        SetRotation(workVec3[2]);
        if (progress == 1f)
            SetRotation(workVec3[1]);
        HandOverRotation();
    }

    public void StepRotateAdd()
    {
        preUpdate = transform.eulerAngles;
        workVec3[2] = EaseVector3(workVec3[0], workVec3[1], progress);
        transform.Rotate(workVec3[2] - workVec3[3], space);
        workVec3[3] = workVec3[2];
        HandOverRotation();
    }

    public void StepShakePosition()
    {
        preUpdate = Position;
        Position = workVec3[0];
        ShakeOffset();
        Position = Position + workVec3[2];
        HandOverPosition();
    }

    public void StepShakeScale()
    {
        transform.localScale = workVec3[0];
        ShakeOffset();
        transform.localScale = transform.localScale + workVec3[2];
    }

    public void StepShakeRotation()
    {
        preUpdate = transform.eulerAngles;
        transform.eulerAngles = workVec3[0];
        ShakeOffset();
        transform.Rotate(workVec3[2], space);
        HandOverRotation();
    }

    public void StepPunchPosition()
    {
        preUpdate = transform.position;
        Vector3 kept = HoldOrientation();
        PunchOffset();
        transform.Translate(workVec3[2] - workVec3[3], space);
        workVec3[3] = workVec3[2];
        RestoreOrientation(kept);
        HandOverPosition();
    }

    public void StepPunchRotation()
    {
        preUpdate = transform.eulerAngles;
        PunchOffset();
        transform.Rotate(workVec3[2] - workVec3[3], space);
        workVec3[3] = workVec3[2];
        HandOverRotation();
    }

    public void StepPunchScale()
    {
        PunchOffset();
        transform.localScale = workVec3[0] + workVec3[2];
    }

    private void SetRotation(Vector3 angles)
    {
        if (localSpace)
            transform.localRotation = Quaternion.Euler(angles);
        else
            transform.rotation = Quaternion.Euler(angles);
    }

    // A random offset per axis within the amount, shrinking linearly to nothing
    // at the end of the pass.
    private void ShakeOffset()
    {
        Vector3 amount = workVec3[1];
        float fade = 1f - progress;
        float x = Random.Range(-amount.x * fade, amount.x * fade);
        float y = Random.Range(-amount.y * fade, amount.y * fade);
        float z = Random.Range(-amount.z * fade, amount.z * fade);
        workVec3[2] = new Vector3(x, y, z);
    }

    // The damped oscillation per axis, mirrored for a negative amount; an axis
    // with no amount keeps its value.
    private void PunchOffset()
    {
        Vector3 amount = workVec3[1];
        Vector3 value = workVec3[2];
        value.x = PunchAxis(amount.x, value.x);
        value.y = PunchAxis(amount.y, value.y);
        value.z = PunchAxis(amount.z, value.z);
        workVec3[2] = value;
    }

    private float PunchAxis(float amount, float previous)
    {
        if (amount > 0f)
            return PunchCurve(amount, progress);
        if (amount < 0f)
            return -PunchCurve(-amount, progress);
        return previous;
    }

    // While a look target turns the object, translations in self space follow
    // the orientation the tween started with instead.
    private Vector3 HoldOrientation()
    {
        Vector3 kept = transform.eulerAngles;
        if (TableHolds(FrameKey.LookTarget))
            transform.eulerAngles = workVec3[4];
        return kept;
    }

    private void RestoreOrientation(Vector3 kept)
    {
        if (TableHolds(FrameKey.LookTarget))
            transform.eulerAngles = kept;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void HandOverPosition()
    {
        postUpdate = transform.position;
        if (hasRigidbody)
        {
            transform.position = preUpdate;
            ((Rigidbody)rigidbody).MovePosition(postUpdate);
        }
    }

    private void HandOverRotation()
    {
        postUpdate = transform.eulerAngles;
        if (hasRigidbody)
        {
            transform.eulerAngles = preUpdate;
            ((Rigidbody)rigidbody).MoveRotation(Quaternion.Euler(postUpdate));
        }
    }
}
