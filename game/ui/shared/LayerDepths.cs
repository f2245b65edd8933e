using NexilEngine;

// Depths run in hundreds, one hundred a layer of windows. A part or cell a
// window adds at run time may have been made for another layer (a shared
// cell): brought to the layer of the window it is put in, it draws under
// every window that window opens, rather than level with them, and over the
// window's own backdrop rather than under it.
public static class LayerDepths
{
    public const int PerLayer = 100;

    public static void Settle(GameObject added, Component windowRoot)
    {
        int layer = LayerOf(windowRoot);
        if (layer < 0 || added == null)
            return;
        foreach (UIWidget widget in added.GetComponentsInChildren<UIWidget>(true))
        {
            int above = widget.depth / PerLayer - layer;
            if (above != 0)
                widget.depth -= above * PerLayer;
        }
    }

    // The layer of the window's own widgets (those directly under its
    // root); -1 for a root without any.
    public static int LayerOf(Component windowRoot)
    {
        if (windowRoot == null)
            return -1;
        int lowest = int.MaxValue;
        foreach (Transform child in windowRoot.transform)
        {
            UIWidget widget = child.GetComponent<UIWidget>();
            if (widget != null && widget.depth < lowest)
                lowest = widget.depth;
        }
        return lowest == int.MaxValue ? -1 : lowest / PerLayer;
    }

    // The root of the window the object is in; null outside a window.
    public static Component WindowRootOf(GameObject inside)
    {
        BaseWindow window = inside != null ? UITools.FindUpward<BaseWindow>(inside) : null;
        return window != null ? window.rootWidget : null;
    }
}
