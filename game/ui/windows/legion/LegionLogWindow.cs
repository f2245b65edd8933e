using NexilEngine;

// The legion's event log (type 92, opened by the legion manager's answer
// to the log request): one row per event of a kind the manager lists, with
// the actor's hero, level, the time and a line built from the event.
public class LegionLogWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.LogWindow;

    public LegionManager legionManager;
    public GameObject backButton;
    public UIWidgetPanel logPanel;
    public UIDragScrollPanel logScroll;
    public GameObject logContent;
    public GameObject logCellPrefab;
    public GameObject navBarAnchor;
    public LegionNavBar navBar;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        logCellPrefab = ResourceLoader.Instance.Load(LegionWindows.LogCellPath) as GameObject;
        navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null,
                                         LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost ? 2 : 3);
        ButtonEvent.OnClick(backButton, OnBackClicked);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        BuildList();
    }

    public void BuildList()
    {
        if (logContent == null)
            return;
        LegionWindows.DestroyCells<LegionLogCell>(logContent.transform);
        if (logScroll != null)
            logScroll.SetDragAmount(0f, 0f, false);
        if (logCellPrefab == null || legionManager == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(logPanel, logScroll, logCellPrefab);
        foreach (LegionEventItemData entry in legionManager.GetEventsOfListedKinds().Values)
        {
            GameObject made = UITools.AddChild(logContent, logCellPrefab);
            LegionLogCell cell = made.GetComponent<LegionLogCell>();
            if (cell != null)
                cell.SetData(entry);
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= LegionWindows.RowStep;
        }
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
    }
}
