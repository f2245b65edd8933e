using NexilEngine;

// Turns a model about the vertical as the player drags over the object; the
// drag is never a click.
public class UIDragSpin : MonoBehaviour
{
    // None: this object.
    public Transform target;
    public float speed = 1f;

    private Transform m_Transform;

    protected void Start()
    {
        m_Transform = transform;
    }

    protected void OnDrag(Vector2 delta)
    {
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickMode = UICamera.UIClickMode.Never;
        Transform t = target != null ? target : (m_Transform != null ? m_Transform : transform);
        t.localRotation = Quaternion.Euler(0f, -0.5f * delta.x * speed, 0f) * t.localRotation;
    }
}
