using NexilEngine;

// Where a widget stands in the frame's draw order, as the renderer sorts the
// toolkit's draw batches: by render queue, then far to near along the
// camera's view; inside one batch by the widget's depth. Two widgets of
// different batches that share both queue and distance have no order the
// toolkit decides: the renderer breaks such a tie by its own object order,
// which nothing in a window's description controls.
public struct DrawKey
{
    // Distances closer than this are one distance (a window's batches lie
    // in one plane).
    public const float SameDistance = 0.001f;

    public int Queue;
    // Along the camera's view, to the centre of the widget's batch.
    public float Distance;
    // The batch's instance id; 0 for a widget no batch draws yet (the
    // screen reading leaves such a widget out: it is not drawn).
    public int Batch;
    public int Depth;

    // 1: a draws over b; -1: under it; 0: nothing decides which.
    public static int Compare(DrawKey a, DrawKey b)
    {
        if (a.Queue != b.Queue)
            return a.Queue > b.Queue ? 1 : -1;
        if (Mathf.Abs(a.Distance - b.Distance) > SameDistance)
            return a.Distance < b.Distance ? 1 : -1;
        if (a.Batch != 0 && a.Batch == b.Batch && a.Depth != b.Depth)
            return a.Depth > b.Depth ? 1 : -1;
        return 0;
    }

    // A total order for sorting (ties by depth): lower draws first.
    public static int SortOrder(DrawKey a, DrawKey b)
    {
        if (a.Queue != b.Queue)
            return a.Queue.CompareTo(b.Queue);
        if (Mathf.Abs(a.Distance - b.Distance) > SameDistance)
            return b.Distance.CompareTo(a.Distance);
        return a.Depth.CompareTo(b.Depth);
    }

    // The key of a visible widget under the camera that draws it.
    public static DrawKey Of(UIWidget widget, Camera camera)
    {
        DrawKey key = new DrawKey();
        key.Depth = widget.depth;
        Material material = widget.material;
        key.Queue = material != null ? material.renderQueue : 0;
        Vector3 centre = widget.cachedTransform.position;
        UIWidgetPanel panel = widget.panel;
        UIDrawBatch batch = panel != null && material != null ? panel.FindDrawCall(material, false) : null;
        if (batch != null)
        {
            key.Batch = batch.GetInstanceID();
            if (batch.baseMaterial != null)
                key.Queue = batch.baseMaterial.renderQueue + batch.renderQueueOffset;
            MeshFilter filter = batch.GetComponent<MeshFilter>();
            Mesh mesh = filter != null ? filter.sharedMesh : null;
            centre = mesh != null ? batch.cachedTransform.TransformPoint(mesh.bounds.center) : batch.cachedTransform.position;
        }
        if (camera != null)
        {
            Transform eye = camera.transform;
            key.Distance = Vector3.Dot(centre - eye.position, eye.forward);
        }
        return key;
    }
}
