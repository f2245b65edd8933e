using NexilEngine;

// Scales its object; with repositionTable the table layout of the object or
// above it arranges again after every step, so that the cells around a
// growing one make room.
public class UIScaleTween : UITweener
{
    public Vector3 from = Vector3.one;
    public Vector3 to = Vector3.one;
    public bool repositionTable;

    private Transform m_Transform;
    private UITableLayout m_Table;

    public Transform cachedTransform
    {
        get
        {
            if (ReferenceEquals(m_Transform, null))
                m_Transform = transform;
            return m_Transform;
        }
    }

    public Vector3 scale
    {
        get { return cachedTransform.localScale; }
        set { cachedTransform.localScale = value; }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        cachedTransform.localScale = from * (1f - factor) + to * factor;
        if (!repositionTable)
            return;
        if (m_Table == null)
        {
            m_Table = UITools.FindUpward<UITableLayout>(gameObject);
            // No table to arrange: ask no more.
            if (m_Table == null)
            {
                repositionTable = false;
                return;
            }
        }
        m_Table.arrangePending = true;
    }

    // From the local scale now to the local scale.
    public static UIScaleTween Begin(GameObject go, float duration, Vector3 localScale)
    {
        UIScaleTween tween = Begin<UIScaleTween>(go, duration);
        tween.from = tween.scale;
        tween.to = localScale;
        tween.FinishBegin();
        return tween;
    }
}
