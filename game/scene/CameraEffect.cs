using System.Collections;
using NexilEngine;

// A small object that changes one camera over several frames and says when it
// is done. The camera manager starts it, updates it once a frame with the
// scaled frame time and drops it in the frame in which it finishes; finishing
// runs the completion callback at once, inside the effect's own update.
public abstract class CameraEffect
{
    // World units, or degrees for Euler-angle distances.
    public const float ArrivalTolerance = 0.05f;

    public Camera camera;
    public ShakeCallback onFinished;
    public bool isFinished;

    public virtual void Start()
    {
    }

    public virtual void Update(float deltaTime)
    {
    }

    public virtual void OnEnd()
    {
    }

    public bool IsFinished
    {
        get { return isFinished; }
        set
        {
            isFinished = value;
            if (value && onFinished != null)
                onFinished();
        }
    }

    // Done, without the callback.
    public void Kill()
    {
        isFinished = true;
    }

    // A finite, positive number of seconds or units per second: anything else
    // would divide by zero or never count down.
    protected static bool IsPositive(float value)
    {
        return value > 0f && !float.IsInfinity(value);
    }
}

// Plays a clip of the camera object's animation and finishes after its length.
public class CameraAnimationEffect : CameraEffect
{
    public string clipName;
    public float remaining;

    public override void Start()
    {
        System.Func<GameObject, IClipPlayer> find = SpriteAnimator.FindClipPlayer;
        IClipPlayer player = camera != null && find != null ? find(camera.gameObject) : null;
        if (player == null || clipName == null || !player.HasState(clipName))
        {
            // Nothing to play: the caller's callback still comes, in the next update.
            remaining = 0f;
            return;
        }
        remaining = player.GetLength(clipName);
        player.Play(clipName);
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        remaining -= deltaTime;
        if (remaining <= 0f)
            IsFinished = true;
    }
}

// A random position shake of the camera object by the tweens, timed here.
public class CameraShakeEffect : CameraEffect
{
    public float duration;
    public float delay;
    public Vector3 amount;
    public float remaining;

    public override void Start()
    {
        remaining = duration + delay;
        if (camera == null)
            return;
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Amount, amount, Tweener.Key.Duration, duration,
                                          Tweener.Key.Delay, delay);
        Tweener.ShakePosition(camera.gameObject, args);
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        remaining -= deltaTime;
        if (remaining <= 0f)
            IsFinished = true;
    }
}

// The tweens' full-screen fade to an opacity.
public class ScreenFadeEffect : CameraEffect
{
    public float amount;
    public float duration;

    public override void Start()
    {
        if (Tweener.screenFade == null)
            Tweener.CreateScreenFade();
        Tweener.ScreenFadeTo(amount, duration);
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        duration -= deltaTime;
        if (duration <= 0f)
            IsFinished = true;
    }
}

// Keeps the camera facing its target; it never ends by itself.
public class CameraLookAtEffect : CameraEffect
{
    public GameObject target;

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        if (target != null)
            camera.transform.LookAt(target.transform);
    }
}

// Moves the camera along the straight line to where its target was at the start.
public class CameraMoveEffect : CameraEffect
{
    public const int SpeedMode = 0;
    public const int DurationMode = 1;

    public GameObject target;
    public int mode = DurationMode;
    public float speed;
    public float acceleration;
    public float duration;
    public Vector3 direction;
    public Vector3 targetPosition;
    public float lastDistance;

    public override void Start()
    {
        Vector3 from = camera.transform.position;
        targetPosition = target != null ? target.transform.position : from;
        direction = (targetPosition - from).normalized;
        lastDistance = Vector3.Distance(from, targetPosition);
        if (mode != SpeedMode)
            speed = IsPositive(duration) ? lastDistance / duration : 0f;
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        speed += acceleration * deltaTime;
        Transform view = camera.transform;
        view.position += direction * speed * deltaTime;
        float d = Vector3.Distance(view.position, targetPosition);
        // Not closer than before (a zero speed, or a step past the target)
        // counts as arrived, so the move cannot stall or run away.
        if (d < ArrivalTolerance || !(d < lastDistance))
        {
            view.position = targetPosition;
            lastDistance = d;
            IsFinished = true;
            return;
        }
        lastDistance = d;
    }
}

// Turns the camera to face where its target was at the start.
public class CameraTurnEffect : CameraEffect
{
    public GameObject target;
    public float turnSpeed;
    public float secondValue;
    public Quaternion targetRotation;

    public override void Start()
    {
        Vector3 from = camera.transform.position;
        Vector3 towards = target != null ? target.transform.position - from : Vector3.zero;
        targetRotation = towards == Vector3.zero ? camera.transform.rotation
                                                 : Quaternion.LookRotation(towards, Vector3.up);
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        Transform view = camera.transform;
        view.rotation = Quaternion.RotateTowards(view.rotation, targetRotation, deltaTime * turnSpeed);
        if (view.rotation == targetRotation || !IsPositive(turnSpeed))
        {
            // A turn that cannot move would never end.
            IsFinished = true;
        }
    }
}

// Turns the camera to fixed Euler angles, speeding up as it goes.
public class CameraRotateEffect : CameraEffect
{
    public float speed;
    public float acceleration;
    public Vector3 targetEulerAngles;
    public Quaternion targetRotation;
    public float timeLeft;

    public override void Start()
    {
        targetRotation = Quaternion.Euler(targetEulerAngles);
        float angle = Quaternion.Angle(camera.transform.rotation, targetRotation);
        // Without a speed the time left is unbounded when it can still
        // speed up, and over when it never can: no division by zero.
        if (IsPositive(speed))
            timeLeft = angle / speed;
        else
            timeLeft = acceleration > 0f ? float.PositiveInfinity : 0f;
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        speed += acceleration * deltaTime;
        Transform view = camera.transform;
        view.rotation = Quaternion.RotateTowards(view.rotation, targetRotation, deltaTime * speed);
        timeLeft -= deltaTime;
        Quaternion now = view.rotation;
        bool exact = now.x == targetRotation.x && now.y == targetRotation.y && now.z == targetRotation.z &&
                     now.w == targetRotation.w;
        if (exact || timeLeft <= 0f)
            IsFinished = true;
    }
}

// Brings the camera back to the manager's recorded place and angles.
public class CameraReturnEffect : CameraEffect
{
    public float moveSpeed;
    public float turnRate;
    public Vector3 homePosition;
    public Vector3 homeEulerAngles;
    public Vector3 direction;
    public bool positionDone;
    public bool rotationDone;

    public override void Start()
    {
        direction = (homePosition - camera.transform.position).normalized;
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        Transform view = camera.transform;
        if (!positionDone)
        {
            float before = Vector3.Distance(view.position, homePosition);
            float step = moveSpeed * deltaTime;
            // A step as long as what is left lands on the place instead of
            // overshooting it and swinging back and forth; no speed at all
            // could never arrive.
            if (step >= before || !IsPositive(moveSpeed))
                view.position = homePosition;
            else
                view.position += direction * step;
            if (Vector3.Distance(view.position, homePosition) < ArrivalTolerance)
            {
                view.position = homePosition;
                positionDone = true;
            }
        }
        if (!rotationDone)
        {
            // Each angle eases the short way round, and arrival is judged on
            // the rotation itself: Euler angles read back as 359.99 instead
            // of -0.01 would otherwise swing the camera through 180 degrees
            // and might never compare as arrived.
            Quaternion home = Quaternion.Euler(homeEulerAngles);
            Vector3 e = homeEulerAngles;
            if (IsPositive(turnRate))
            {
                Vector3 now = view.eulerAngles;
                float t = Mathf.Clamp01(deltaTime * turnRate);
                e = new Vector3(now.x + Mathf.DeltaAngle(now.x, homeEulerAngles.x) * t,
                                now.y + Mathf.DeltaAngle(now.y, homeEulerAngles.y) * t,
                                now.z + Mathf.DeltaAngle(now.z, homeEulerAngles.z) * t);
            }
            view.rotation = Quaternion.Euler(e);
            if (Quaternion.Angle(view.rotation, home) < ArrivalTolerance)
            {
                view.rotation = Quaternion.Euler(homeEulerAngles);
                rotationDone = true;
            }
        }
        if (positionDone && rotationDone)
            IsFinished = true;
    }
}

// Orbits the camera around its target: about the world vertical (mode 0) or
// the target's own right axis (mode 1).
public class CameraOrbitEffect : CameraEffect
{
    public const int AroundVertical = 0;
    public const int AroundRight = 1;

    public GameObject target;
    public int axisMode;
    public float speed;
    public float totalAngle;
    public float acceleration;
    public bool lookAtTarget = true;
    public float turnedAngle;

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        if (camera == null || target == null || (axisMode != AroundVertical && axisMode != AroundRight))
        {
            // Without its camera or target, or around no axis it knows, the
            // orbit could only run for ever.
            IsFinished = true;
            return;
        }
        Transform view = camera.transform;
        Transform centre = target.transform;
        speed += acceleration * deltaTime;
        turnedAngle += deltaTime * Mathf.Abs(speed);
        float step = deltaTime;
        if (turnedAngle >= totalAngle && speed != 0f)
        {
            // The last frame turns only by what is still missing.
            step = deltaTime - (turnedAngle - totalAngle) / Mathf.Abs(speed);
        }
        Vector3 axis = axisMode == AroundVertical ? Vector3.up : centre.right;
        view.RotateAround(centre.position, axis, step * speed);
        if (lookAtTarget)
            view.LookAt(centre);
        if (turnedAngle >= totalAngle)
            IsFinished = true;
    }
}

// Pushes the camera along its own forward axis by a distance.
public class CameraPushEffect : CameraEffect
{
    public float speed;
    public float acceleration;
    public float distance;
    public Vector3 targetPosition;
    public float lastDistance;

    public override void Start()
    {
        Transform view = camera.transform;
        targetPosition = view.position + view.forward * distance;
        lastDistance = Vector3.Distance(view.position, targetPosition);
    }

    public override void Update(float deltaTime)
    {
        if (isFinished)
            return;
        speed += acceleration * deltaTime;
        Transform view = camera.transform;
        view.position += view.forward * speed * deltaTime;
        float d = Vector3.Distance(view.position, targetPosition);
        if (d < ArrivalTolerance || !(d < lastDistance))
        {
            view.position = targetPosition;
            lastDistance = d;
            IsFinished = true;
            return;
        }
        lastDistance = d;
    }
}
