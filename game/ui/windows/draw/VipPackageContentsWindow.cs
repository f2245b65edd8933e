using System.Collections.Generic;
using NexilEngine;

// The package's goods (type 125), one cell each, 88 apart.
public class VipPackageContentsWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window125;
    public const string CellPath = "Prefabs/Draw/VipPackageGoodsCell";
    public const float Pitch = 88f;

    public GameObject closeButton;
    public Component listParent;
    public GameObject cellPrefab;
    public VIPPackagePrototype package;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    // [the package]; anything else shows an empty list.
    public override void SetShown(object data)
    {
        package = OpenData.Get(data, 0) as VIPPackagePrototype;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Build();
    }

    public void Build()
    {
        if (listParent == null)
            return;
        RechargeWindow.Clear(listParent);
        UIDragScrollPanel panel = listParent.gameObject.GetComponentInParent<UIDragScrollPanel>();
        if (panel != null)
            panel.SetDragAmount(0f, 0f, false);
        float y = ScreenAdapter.GetEdgeOffset(panel != null ? panel.GetComponent<UIWidgetPanel>() : null, panel,
                                              cellPrefab);
        if (package == null || package.Goods == null || cellPrefab == null)
            return;
        foreach (KeyValuePair<int, int> entry in package.Goods)
        {
            GameObject cell = UITools.AddChild(listParent.gameObject, cellPrefab);
            cell.transform.localPosition = new Vector3(0f, y, 0f);
            VipPackageGoodsCell view = cell.GetComponent<VipPackageGoodsCell>();
            if (view != null)
                view.SetData(new GoodsBean(entry.Key, entry.Value));
            y -= Pitch;
        }
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
