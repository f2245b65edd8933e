using System.Collections.Generic;
using NexilEngine;

// The server choice (type 6), opened by the server manager when the list
// asked for by the login window's server button has arrived. One scrolled
// panel shows the recently used servers, then all servers, each block a
// two-column grid of cells; tapping a cell chooses that server.
public class ServerListWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window6;
    public const string CellPath = "UI/Cells/ServerListCell";
    public const float RowStep = 40f;
    public const float ColumnX = 60f;
    public const float CellZ = -0.5f;
    // The gap after the recent block: one more row step when its last row is
    // full, more when it holds one cell.
    public const float EvenGap = 40f;
    public const float OddGap = 100f;
    public const float AllTitleRise = 44f;

    public GameObject closeButton;
    public UIWidgetPanel panel;
    public GameObject cellPrefab;
    public GameObject recentTitle;
    public GameObject allTitle;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        BuildList();
    }

    // From scratch, scrolled back to the top.
    public void BuildList()
    {
        foreach (ServerListCell old in panel.GetComponentsInChildren<ServerListCell>(true))
            DestroyImmediate(old.gameObject);
        UIDragScrollPanel scroll = panel.GetComponent<UIDragScrollPanel>();
        if (scroll != null)
        {
            scroll.SetDragAmount(0f, 0f, false);
            scroll.MoveRelative(Vector3.zero);
        }
        if (cellPrefab == null)
        {
            LogUtil.LogError("The server list has no cell prefab at " + CellPath);
            return;
        }
        float y = ScreenAdapter.GetEdgeOffset(panel, scroll, cellPrefab);
        recentTitle.transform.localPosition = new Vector3(0f, y, 0f);
        y -= RowStep;
        List<ServerInfo> recent = LoginData.Instance.GetRecentServers();
        y = AddBlock(recent, y);
        y -= recent.Count % 2 == 0 ? EvenGap : OddGap;
        allTitle.transform.localPosition = new Vector3(0f, y + AllTitleRise, 0f);
        AddBlock(LoginData.Instance.GetSortedServers(), y);
    }

    // Two columns; y moves down after every odd cell. Answers the y after the block.
    private float AddBlock(List<ServerInfo> servers, float y)
    {
        for (int i = 0; i < servers.Count; i++)
        {
            GameObject cell = UITools.AddChild(panel.gameObject, cellPrefab);
            ServerListCell view = cell.GetComponent<ServerListCell>();
            if (view != null)
                view.SetData(servers[i]);
            if (i % 2 == 0)
            {
                cell.transform.localPosition = new Vector3(-ColumnX, y, CellZ);
            }
            else
            {
                cell.transform.localPosition = new Vector3(ColumnX, y, CellZ);
                y -= RowStep;
            }
        }
        return y;
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
