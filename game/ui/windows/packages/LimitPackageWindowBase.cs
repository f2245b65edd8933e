using NexilEngine;

// What the two package windows share: the package id of the open data, the
// title picture, the clipped list whose rows go from its top edge down, the
// observers dropped on hiding, and the close button.
public abstract class LimitPackageWindowBase : BaseWindow
{
    public GameObject closeButton;
    public UISpriteWidget titleSprite;
    public UIWidgetPanel listPanel;
    public UIDragScrollPanel dragPanel;
    public GameObject cellPrefab;
    public int packageId;

    protected readonly WindowObservers m_Observers = new WindowObservers();

    // The row template's resource path.
    protected abstract string RowPath { get; }

    // Finds the manager, wires the window's own buttons and observers.
    protected abstract void Wire();

    public abstract void Refresh();

    public override void Show()
    {
        cellPrefab = ResourceLoader.Instance.Load(RowPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        Wire();
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // [package id, ...]; what follows the id is the window's own.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
            packageId = LimitPackageText.Id(OpenData.Get(data, 0));
        ReadMore(data);
        base.SetShown(data);
        Refresh();
    }

    protected virtual void ReadMore(object data)
    {
    }

    // The list emptied of the row kind; the first row's y (null: no rows
    // can be made).
    protected float? ClearList<T>() where T : Component
    {
        if (listPanel == null)
            return null;
        float y = ScreenAdapter.GetEdgeOffset(listPanel, dragPanel, cellPrefab);
        WindowList.DestroyCells<T>(listPanel.gameObject);
        return cellPrefab != null ? y : (float?)null;
    }

    // A row made from the template at (0, y); null when it is no such row.
    protected T AddRow<T>(float y) where T : Component
    {
        GameObject copy = UITools.AddChild(listPanel.gameObject, cellPrefab);
        T row = copy != null ? copy.GetComponent<T>() : null;
        if (row != null)
            copy.transform.localPosition = new Vector3(0f, y, 0f);
        return row;
    }

    public virtual void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }
}
