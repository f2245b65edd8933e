using System;
using System.Collections;
using NexilEngine;

// Rebuilds a window's list from its entries and, once the grid has placed
// the cells, moves the grid for the screen's shape and fits the list's
// clipping panel to its rows. The windows that share this layout differ
// only in their labels and cells.
public class AspectListLayout
{
    // The grid's height on a 3:4 screen, a 2:3 screen and any other.
    public const float GridYAspect3To4 = 38.16f;
    public const float GridYAspect2To3 = 47.3f;
    public const float GridYOther = 64.96f;
    public const float RowHeight = 92f;
    public const float RowInset = 3.6f;
    public static readonly Vector4 ClipRange = new Vector4(-1f, 0f, 290f, 220f);

    public UIGridLayout grid;
    public GameObject cellPrefab;
    public IList entries;
    public UIWidgetPanel panel;
    // Set once the window has fitted its panel itself.
    public bool layoutDone;
    public int rowCount;
    // What the window keeps of the fit: its content's height and the offset
    // that scrolls back to the top.
    public float contentHeight;
    public float topOffset;

    public Action writeLabels;

    public IEnumerator Run()
    {
        Transform gridTransform = grid.transform;
        for (int i = gridTransform.childCount - 1; i >= 0; i--)
            NexilEngine.Object.Destroy(gridTransform.GetChild(i).gameObject);
        if (writeLabels != null)
            writeLabels();
        if (entries != null)
        {
            foreach (object entry in entries)
                AddCell(gridTransform, entry);
        }
        yield return new WaitForFixedUpdate();
        grid.Arrange();
        Vector3 gridPosition = gridTransform.localPosition;
        gridTransform.localPosition = new Vector3(gridPosition.x, GridY((float)Screen.width / Screen.height),
                                                  gridPosition.z);
        if (layoutDone || rowCount <= 0)
            yield break;
        float height = RowHeight * rowCount - RowInset;
        contentHeight = height;
        topOffset = RowInset - RowHeight * rowCount;
        panel.clipRange = new Vector4(ClipRange.x, -height, ClipRange.z, ClipRange.w);
        panel.clipRange = new Vector4(ClipRange.x, -height, ClipRange.z, ClipRange.w * ScreenAdapter.CurrentScale());
        Transform panelTransform = panel.transform;
        Vector3 panelPosition = panelTransform.localPosition;
        panelTransform.localPosition = new Vector3(panelPosition.x, height, panelPosition.z);
    }

    public static float GridY(float aspect)
    {
        if (aspect >= 0.74f && aspect <= 0.76f)
            return GridYAspect3To4;
        if (aspect >= 0.65f && aspect <= 0.67f)
            return GridYAspect2To3;
        return GridYOther;
    }

    private void AddCell(Transform gridTransform, object entry)
    {
        GameObject copy = NexilEngine.Object.Instantiate(cellPrefab) as GameObject;
        if (copy == null)
            return;
        Transform placed = copy.transform;
        placed.parent = gridTransform;
        placed.localPosition = Vector3.zero;
        placed.localScale = Vector3.one;
        ListItemBase cell = copy.GetComponent<ListItemBase>();
        if (cell != null)
            cell.SetData(entry);
    }
}
