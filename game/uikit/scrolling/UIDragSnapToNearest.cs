using NexilEngine;

// On the object whose children are a drag-scroll panel's items: whenever a
// drag ends, springs the panel so that the child nearest the clip area's
// centre ends in the centre (a snapping carousel). A flick leads the choice
// by the panel's velocity.
public class UIDragSnapToNearest : MonoBehaviour
{
    // Logged after this component's type name when no panel is above it.
    public const string NoPanelWarning = " needs a drag-scroll panel on its object or above it";

    // The flick's lead: the velocity times the panel's gain times this.
    private const float kLeadShare = 0.1f;

    // Handed to the spring as its finished callback.
    public System.Action snapFinished;
    // Found above this object when not set.
    public UIDragScrollPanel scrollPanel;
    [SerializeField] private GameObject m_SnappedChild;
    public float snapStrength = 8f;

    // The child centred last; none when there was no child.
    public GameObject snappedChild
    {
        get { return m_SnappedChild; }
    }

    protected void OnEnable()
    {
        Recenter();
    }

    public void OnDragFinished()
    {
        if (enabled)
            Recenter();
    }

    public void Recenter()
    {
        if (scrollPanel == null)
        {
            scrollPanel = UITools.FindUpward<UIDragScrollPanel>(gameObject);
            if (scrollPanel == null)
            {
                Debug.LogWarning(GetType().Name + NoPanelWarning, this);
                enabled = false;
                return;
            }
        }
        // Every drag end, of the panel and of its bars, recentres.
        scrollPanel.dragEnded = OnDragFinished;
        if (scrollPanel.horizontalBar != null)
            scrollPanel.horizontalBar.dragEnded = OnDragFinished;
        if (scrollPanel.verticalBar != null)
            scrollPanel.verticalBar.dragEnded = OnDragFinished;

        UIWidgetPanel clipped = scrollPanel.panel;
        if (clipped == null || clipped.clipMode == UIClipMode.ClipNone)
            return;

        Transform panelTransform = scrollPanel.transform;
        Vector4 clip = clipped.clipRange;
        Vector3 centre = panelTransform.localPosition + new Vector3(clip.x, clip.y, 0f);
        Transform parent = panelTransform.parent;
        if (parent != null)
            centre = parent.TransformPoint(centre);
        Vector3 pickPoint = centre - scrollPanel.dragVelocity * (scrollPanel.inertiaGain * kLeadShare);
        scrollPanel.dragVelocity = Vector3.zero;

        Transform nearest = null;
        float best = float.MaxValue;
        Transform t = transform;
        for (int i = 0, n = t.childCount; i < n; ++i)
        {
            Transform child = t.GetChild(i);
            float d = (child.position - pickPoint).sqrMagnitude;
            if (d < best)
            {
                best = d;
                nearest = child;
            }
        }
        if (nearest == null)
        {
            m_SnappedChild = null;
            return;
        }
        m_SnappedChild = nearest.gameObject;
        Vector3 offset = panelTransform.InverseTransformPoint(nearest.position) -
                         panelTransform.InverseTransformPoint(centre);
        Vector3 factor = scrollPanel.axisFactor;
        if (factor.x == 0f)
            offset.x = 0f;
        if (factor.y == 0f)
            offset.y = 0f;
        if (factor.z == 0f)
            offset.z = 0f;
        UIContentSpring spring =
            UIContentSpring.Begin(scrollPanel.gameObject, panelTransform.localPosition - offset, snapStrength);
        spring.finished = snapFinished;
    }
}
