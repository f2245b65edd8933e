using NexilEngine;

// For callers that keep their own value and call once per frame: each call
// covers speed x frame time of the distance still left. A product of 1 lands
// on the target, a larger one overshoots it; nothing is clamped.
public partial class Tweener
{
    public static float ApproachFloat(float current, float target, float speed)
    {
        return current + (target - current) * speed * Time.deltaTime;
    }

    public static Vector2 ApproachVector2(Vector2 current, Vector2 target, float speed)
    {
        return current + (target - current) * speed * Time.deltaTime;
    }

    public static Vector3 ApproachVector3(Vector3 current, Vector3 target, float speed)
    {
        return current + (target - current) * speed * Time.deltaTime;
    }

    public static Rect ApproachRect(Rect current, Rect target, float speed)
    {
        return new Rect(ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
                        ApproachFloat(current.width, target.width, speed),
                        ApproachFloat(current.height, target.height, speed));
    }
}
