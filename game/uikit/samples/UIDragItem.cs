using NexilEngine;

// An item the player drags around: while it moves it rides under the drag
// root; released, it lands in the container under the pointer or goes back
// to where it came from, and its table arranges again.
public class UIDragItem : MonoBehaviour
{
    // Dragging stops below this pointer id (keyboard and controller input).
    private const int kLowestPointerId = -1;

    // What a drop surface makes of the item.
    public GameObject spawnPrefab;

    private Transform m_Transform;
    private Transform m_HomeParent;
    private bool m_Dragging;
    private bool m_HoldsStickyPress;

    public bool isDragging
    {
        get { return m_Dragging; }
    }

    protected void Awake()
    {
        m_Transform = transform;
    }

    protected void OnPress(bool pressed)
    {
        if (!enabled)
            return;
        UICamera camera = UICamera.processingCamera;
        if (pressed)
        {
            if (camera != null && !camera.pressStaysOnObject)
            {
                m_HoldsStickyPress = true;
                camera.pressStaysOnObject = true;
            }
        }
        else if (m_HoldsStickyPress)
        {
            m_HoldsStickyPress = false;
            if (camera != null)
                camera.pressStaysOnObject = false;
        }
        bool wasDragging = m_Dragging;
        m_Dragging = false;
        Collider c = GetComponent<Collider>();
        if (c != null)
            c.enabled = !pressed;
        // A tap that never dragged has no home to go back to: it would land
        // at the scene's root.
        if (!pressed && wasDragging)
            Drop();
    }

    protected void OnDrag(Vector2 delta)
    {
        if (!enabled || UICamera.pointerId < kLowestPointerId)
            return;
        if (!m_Dragging)
        {
            m_Dragging = true;
            m_HomeParent = m_Transform.parent;
            m_Transform.parent = UIDragRoot.rootTransform;
            Vector3 p = m_Transform.localPosition;
            m_Transform.localPosition = new Vector3(p.x, p.y, 0f);
            UITools.NotifyParentChanged(gameObject);
            return;
        }
        m_Transform.localPosition += new Vector3(delta.x, delta.y, 0f);
    }

    // Into the container under the pointer, else home.
    private void Drop()
    {
        Collider hit = UICamera.lastHit.collider;
        UIDragContainer container = hit != null ? hit.GetComponent<UIDragContainer>() : null;
        if (container != null)
        {
            m_Transform.parent = container.transform;
            Vector3 p = m_Transform.localPosition;
            m_Transform.localPosition = new Vector3(p.x, p.y, 0f);
        }
        else
        {
            m_Transform.parent = m_HomeParent;
        }
        UITableLayout table = UITools.FindUpward<UITableLayout>(gameObject);
        if (table != null)
            table.arrangePending = true;
        UITools.NotifyParentChanged(gameObject);
    }
}
