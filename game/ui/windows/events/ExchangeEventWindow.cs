using System.Collections.Generic;
using NexilEngine;

// The exchange event (type 140): a row per exchange, 190 apart from y 41,
// and the countdown to the event's end. An answer for one row redraws that
// row alone; the help opens the item grid with the event's help items.
public class ExchangeEventWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window140;
    public const string RowPath = "UI/Events/ExchangeRow";
    public const float FirstY = 41f;
    public const float RowStep = 190f;
    public const string HelpTitle = "Exchange items";
    public const string HelpNote = "Where the items come from";
    public const string RowLogText = "Exchange row answered: ";
    public const string HelpLogText = "Exchange help";

    public UITextWidget countdownLabel;
    public GameObject helpButton;
    public Component rowsRoot;
    public FeatureManager446 eventsManager;
    public EventGoodsList eventRecord;
    public GameObject rowPrefab;
    public int helpRecordId = 10935;
    private NotificationHandler m_OnRowChanged;
    private readonly CountdownText m_Countdown = new CountdownText();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        eventRecord = eventsManager != null ? eventsManager.goodsList : null;
        ButtonEvent.OnClick(helpButton, OnHelpClicked);
        if (m_OnRowChanged == null)
            m_OnRowChanged = OnRowChanged;
        NotificationCenter.Instance.AddObserver(FeatureManager446.GoodsDone, m_OnRowChanged);
        rowPrefab = ResourceLoader.Instance.Load(RowPath) as GameObject;
        base.Show();
    }

    protected override void OnShowFinished()
    {
        BuildRows();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager446.GoodsDone, m_OnRowChanged);
        base.Hide();
    }

    public override void OnUpdate(float deltaTime)
    {
        if (eventRecord != null)
            m_Countdown.Show(countdownLabel, eventRecord.end);
    }

    // The rows of an earlier build go at once, so that row k stays child k.
    public void BuildRows()
    {
        if (eventRecord == null || rowsRoot == null || rowPrefab == null)
            return;
        WindowList.DestroyCells<ExchangeRowCell>(rowsRoot.gameObject);
        List<EventGoodsEntry> entries = eventRecord.entries;
        for (int i = 0; i < entries.Count; i++)
        {
            GameObject row = UITools.AddChild(rowsRoot.gameObject, rowPrefab);
            if (row == null)
                continue;
            row.transform.localPosition = new Vector3(0f, FirstY - RowStep * i, 0f);
            ExchangeRowCell cell = row.GetComponent<ExchangeRowCell>();
            if (cell != null)
                cell.SetData(i, entries[i]);
        }
    }

    // The row index arrives as the manager boxed it; a row the list does
    // not hold is logged and left. Every row is drawn again, not only the
    // one exchanged: the rows share their cost items, and each shows how
    // many of them the player holds.
    public void OnRowChanged(Notification notification)
    {
        int k = WindowText.IntOr(notification.Data, -1);
        LogUtil.Log(RowLogText + WindowText.Number(k));
        if (eventRecord == null || rowsRoot == null || k < 0 || k >= eventRecord.entries.Count ||
            k >= rowsRoot.transform.childCount)
        {
            LogUtil.LogWarning("An exchange answer names no row: " + WindowText.Number(k));
            return;
        }
        int rows = System.Math.Min(eventRecord.entries.Count, rowsRoot.transform.childCount);
        for (int i = 0; i < rows; i++)
        {
            ExchangeRowCell cell = rowsRoot.transform.GetChild(i).GetComponent<ExchangeRowCell>();
            if (cell != null)
                cell.SetData(i, eventRecord.entries[i]);
        }
    }

    public void OnHelpClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LogUtil.Log(HelpLogText);
        EventHelpPrototype help = PrototypeManager.Instance.GetPrototype<EventHelpPrototype>(helpRecordId);
        UIManager.Instance.OpenWindow(false, ItemGridWindow.WindowType,
                                      new object[] { help != null ? help.HelpItems : null, HelpTitle, HelpNote });
    }
}
