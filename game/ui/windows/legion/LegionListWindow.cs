using NexilEngine;

// The server's legions a page at a time, with a search by name (type 83,
// opened by the legion manager's list answer with its mode). A player
// without a legion (mode Join) applies, withdraws applications or founds a
// legion, and waits out the rejoin time shown as a countdown; a member
// (mode Browse) only looks, with the legion bar. Later pages and searches
// append to the manager's list, whose change rebuilds this one.
public class LegionListWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.ListWindow;
    public const int WaitCreateText = 30107;
    // The text rule of legion names, which the search follows.
    public const int NameRule = 110805;
    // A page this long may have another after it.
    public const int FullPage = 10;

    public GameObject backButton;
    public GameObject createButton;
    public GameObject searchButton;
    public UITextInput searchInput;
    public UITextWidget countdownLabel;
    public GameObject navBarAnchor;
    public UIWidgetPanel listPanel;
    public UIDragScrollPanel listScroll;
    public GameObject listContent;
    public GameObject cellPrefab;
    public GameObject moreCellPrefab;
    public LegionManager legionManager;
    public int mode = -1;
    public int timerId = -1;
    public LegionNavBar navBar;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        cellPrefab = ResourceLoader.Instance.Load(LegionWindows.ListCellPath) as GameObject;
        moreCellPrefab = ResourceLoader.Instance.Load(LegionWindows.ListMoreCellPath) as GameObject;
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(backButton, OnBackClicked);
        ButtonEvent.OnClick(createButton, OnCreateClicked);
        ButtonEvent.OnClick(searchButton, OnSearchClicked);
        m_Observers.Add(LegionTraffic.ListChanged, OnListChanged);
        base.Show();
    }

    // Without a mode the window is not shown.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args == null || args.Length == 0)
            return;
        mode = ModeOf(args[0]);
        if (mode == (int)EnumLegionListMode.Join && RejoinWait() != 0)
        {
            RemoveTimer();
            timerId = CountDownManager.Instance.StartTimer(0, RejoinWait(), OnCountdownFinished, 0);
        }
        DrawMode();
        base.SetShown(data);
    }

    // The manager boxes the mode; a server's number or name is read too, and
    // anything else is no mode.
    private static int ModeOf(object value)
    {
        if (value is EnumLegionListMode)
            return (int)(EnumLegionListMode)value;
        int number;
        if (WindowText.TryInt(value, out number))
            return number;
        LogUtil.LogWarning("The legion list opened without a mode: " + value);
        return -1;
    }

    protected override void OnShowFinished()
    {
        if (listScroll != null)
            listScroll.SetDragAmount(0f, 0f, false);
        BuildList();
    }

    public override void OnUpdate(float deltaTime)
    {
        base.OnUpdate(deltaTime);
        if (mode == (int)EnumLegionListMode.Join && RejoinWait() != 0)
            WindowText.SetText(countdownLabel, CountdownText());
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        if (legionManager != null)
            legionManager.ResetLegionList();
        RemoveTimer();
        base.Hide();
    }

    private void RemoveTimer()
    {
        if (timerId >= 0)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }

    // The seconds the player still waits before joining or founding.
    public long RejoinWait()
    {
        return legionManager != null ? legionManager.listTime : 0;
    }

    private string CountdownText()
    {
        return LegionWindows.CountdownPrefix + CountDownManager.Instance.GetRemainingText(timerId);
    }

    public void DrawMode()
    {
        if (mode == (int)EnumLegionListMode.Browse)
        {
            GameUtil.SetActive(createButton, false);
            navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null,
                                             LegionWindows.IsOfficer(legionManager) ? 3 : 2);
            ShowCountdown(false);
        }
        else if (mode == (int)EnumLegionListMode.Join)
        {
            if (RejoinWait() != 0)
            {
                WindowText.SetText(countdownLabel, CountdownText());
                ShowCountdown(true);
            }
            else
                ShowCountdown(false);
        }
    }

    private void ShowCountdown(bool shown)
    {
        GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, shown);
    }

    public void OnListChanged(Notification changed)
    {
        BuildList();
    }

    // Rows from the list's top edge down, numbered from 1 in the manager's
    // order; a full page ends in the cell that loads the next.
    public void BuildList()
    {
        GameObject parent = listContent;
        if (parent == null || cellPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(listPanel, listScroll, cellPrefab);
        LegionWindows.DestroyCells<LegionListCell>(parent.transform);
        LegionWindows.DestroyCells<LegionListMoreCell>(parent.transform);
        if (legionManager == null)
            return;
        int rank = 1;
        foreach (LegionListItemData brief in legionManager.GetLegionList().Values)
        {
            GameObject made = UITools.AddChild(parent, cellPrefab);
            LegionListCell cell = made.GetComponent<LegionListCell>();
            if (cell != null)
            {
                cell.listWindow = this;
                cell.SetData(brief);
                cell.SetRank(rank);
            }
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= LegionWindows.RowStep;
            rank++;
        }
        if (legionManager.GetLegionList().Count >= FullPage && moreCellPrefab != null)
        {
            GameObject more = UITools.AddChild(parent, moreCellPrefab);
            more.transform.localPosition = new Vector3(0f, y, 0f);
        }
    }

    public void OnSearchClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        string text = searchInput != null ? searchInput.text ?? string.Empty : string.Empty;
        if (!TextValidator.Instance.Validate(text, NameRule, 0) || legionManager == null)
            return;
        legionManager.ResetLegionList();
        if (listScroll != null)
            listScroll.SetDragAmount(0f, 0f, false);
        legionManager.RequestLegionList(EnumLegionListMode.Browse, WindowText.Number(legionManager.nextPage), text, true);
    }

    public void OnCreateClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (RejoinWait() != 0)
        {
            LegionWindows.Tip(WaitCreateText);
            return;
        }
        UIManager.Instance.OpenWindow(false, LegionWindows.CreateWindow, null);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (mode == (int)EnumLegionListMode.Browse)
            UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
        else if (mode == (int)EnumLegionListMode.Join)
            LegionWindows.Close(WindowType);
    }

    public void OnCountdownFinished(object sender, CountDownTimeEventArgs args)
    {
        if (legionManager != null)
            legionManager.listTime = 0;
        ShowCountdown(false);
    }
}
