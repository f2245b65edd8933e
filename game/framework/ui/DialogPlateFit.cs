using NexilEngine;

// The plate of a dialog round a list that the window fills when it opens:
// the plate ends a margin under the rows the list holds, or under the list's
// clip when they fill it, so that two rows do not stand on a plate seven rows
// tall. The plate keeps the span of the dialog's other parts (its root's
// units, given when the window is described). Rows are the list content's
// active children, measured by their touch boxes; a list whose rows carry no
// touch box of their own is left with the plate it was given. Measured each
// frame: a list's rows come and go as the window's answers arrive.
public class DialogPlateFit : MonoBehaviour
{
    public UIWidgetPanel list;
    public Transform rows;
    public float restTop;
    public float restBottom;
    public float margin;

    private const float kChange = 0.5f;

    void LateUpdate()
    {
        Fit();
    }

    // False when the plate is left as it is (nothing to measure by).
    public bool Fit()
    {
        Transform root = transform.parent;
        if (list == null || rows == null || root == null)
            return false;
        float high, low;
        int measured;
        if (!RowSpan(out high, out low, out measured))
            return false;
        Vector4 clip = list.clipRange;
        Transform clipTransform = list.transform;
        float clipTop = root.InverseTransformPoint(clipTransform.TransformPoint(new Vector3(clip.x, clip.y + clip.w * 0.5f, 0f))).y;
        float clipBottom = root.InverseTransformPoint(clipTransform.TransformPoint(new Vector3(clip.x, clip.y - clip.w * 0.5f, 0f))).y;
        float shown = 0f;
        if (measured > 0)
        {
            float rowsTop = root.InverseTransformPoint(rows.TransformPoint(new Vector3(0f, high, 0f))).y;
            float rowsBottom = root.InverseTransformPoint(rows.TransformPoint(new Vector3(0f, low, 0f))).y;
            shown = Mathf.Min(rowsTop - rowsBottom, clipTop - clipBottom);
        }
        float top = Mathf.Max(restTop, clipTop) + margin;
        float bottom = Mathf.Min(restBottom, clipTop - shown) - margin;
        if (top <= bottom)
            return false;
        Vector3 position = transform.localPosition;
        Vector3 scale = transform.localScale;
        float middle = (top + bottom) * 0.5f;
        float height = top - bottom;
        if (Mathf.Abs(position.y - middle) > kChange || Mathf.Abs(scale.y - height) > kChange)
        {
            transform.localPosition = new Vector3(position.x, middle, position.z);
            transform.localScale = new Vector3(scale.x, height, scale.z);
        }
        return true;
    }

    // The highest and lowest edge of the active rows' touch boxes, in the
    // content's units; false when an active row has no touch box.
    private bool RowSpan(out float high, out float low, out int measured)
    {
        high = float.MinValue;
        low = float.MaxValue;
        measured = 0;
        int count = rows.childCount;
        for (int i = 0; i < count; i++)
        {
            Transform row = rows.GetChild(i);
            if (!row.gameObject.activeSelf)
                continue;
            BoxCollider box = row.GetComponent<BoxCollider>();
            if (box == null)
                return false;
            float half = box.size.y * row.localScale.y * 0.5f;
            float middle = row.localPosition.y + box.center.y * row.localScale.y;
            high = Mathf.Max(high, middle + half);
            low = Mathf.Min(low, middle - half);
            measured++;
        }
        return true;
    }
}
