using NexilEngine;

// Keeps its object at a target object's position plus an offset, frame by
// frame: effects and camera anchors ride along with a unit this way. Without
// a target the object stays where it is.
public class FollowTarget : MonoBehaviour
{
    public GameObject target;
    public Vector3 offset;

    public void SetTarget(GameObject value)
    {
        if (value != null)
            transform.position = value.transform.position + offset;
        target = value;
    }

    public GameObject GetTarget()
    {
        return target;
    }

    public void SetOffset(Vector3 value)
    {
        if (target != null)
            transform.position = target.transform.position + value;
        offset = value;
    }

    public Vector3 GetOffset()
    {
        return offset;
    }

    public void Update()
    {
        if (target != null)
            transform.position = target.transform.position + offset;
    }
}
