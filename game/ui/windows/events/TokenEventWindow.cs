using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The token event (type 115): one main action, paid for by a free chance of
// the event, then by a token item from the bag, then (after a confirmation
// shown once per opening) by the paid road; a list of rewards redeemed with
// the event's cost items; and the countdown to the event's next turn, whose
// end asks the server for the new turn. Every action is one request whose
// answer refreshes the event's record and redraws the window.
public class TokenEventWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window115;
    public const string CellPath = "UI/Events/TokenEntry";
    public const string ActionRequest = "EventTokenAction";
    public const string TextKey = "text";
    public const string ActionKey = "action";
    public const int CurrencyAttribute = 100055;
    public const int TokenItem = 101731;
    public const int PaidConfirmText = 30148;
    public const int SalvageWindow = 59;
    public const float RowStep = 70f;
    // The next turn is asked for a little after the server turns it.
    public const long TurnMargin = 5;
    public const string FreeChanceText = "Free chances";
    public const string ItemUseText = "Tokens";
    public const int NoTimer = -1;

    public GameObject openButton;
    public GameObject actionButton;
    public UITextWidget currencyLabel;
    public UITextWidget actionTextLabel;
    public UITextWidget chancesLabel;
    public UITextWidget countdownLabel;
    public UIWidgetPanel listPanel;
    public GameObject cellPrefab;
    public FeatureManager446 eventsManager;
    public BagManager bagManager;
    public UIDragScrollPanel listScroll;
    public int timerId = NoTimer;
    public bool firstPaidConfirm = true;
    public Vector3 initialScrollPosition;
    public Vector3 savedScrollPosition;
    public Vector4 savedClipRange;
    public bool restoreScroll;
    private NotificationHandler m_OnActionResult;
    private CountDownTimeHandler m_OnTimerEnded;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        listScroll = listPanel != null ? listPanel.GetComponent<UIDragScrollPanel>() : null;
        if (listScroll != null)
            initialScrollPosition = listScroll.transform.localPosition;
        ButtonEvent.OnClick(openButton, OnOpenClicked);
        ButtonEvent.OnClick(actionButton, OnActionClicked);
        if (m_OnActionResult == null)
            m_OnActionResult = OnActionResult;
        NotificationCenter.Instance.AddObserver(ActionRequest, m_OnActionResult);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        UpdateLabels();
        BuildList();
    }

    public override void OnUpdate(float deltaTime)
    {
        if (timerId != NoTimer)
            WindowText.SetText(countdownLabel, CountDownManager.Instance.GetRemainingText(timerId));
    }

    // A closed window keeps no countdown: its end would ask for a turn
    // nobody shows.
    public override void Hide()
    {
        StopTimer();
        NotificationCenter.Instance.RemoveObserver(ActionRequest, m_OnActionResult);
        base.Hide();
    }

    private EventEntryList Record()
    {
        return eventsManager != null ? eventsManager.entryList : null;
    }

    private int FreeChances()
    {
        EventEntryList record = Record();
        return record != null ? record.value : 0;
    }

    private int Tokens()
    {
        return bagManager != null ? bagManager.GetPropsCount(TokenItem) : 0;
    }

    public void UpdateLabels()
    {
        object currency = PlayerAttributeStore.Instance.GetValue(CurrencyAttribute);
        WindowText.SetText(currencyLabel, currency != null ? Convert.ToString(currency, CultureInfo.InvariantCulture) : null);
        int free = FreeChances();
        bool useFree = free > 0;
        WindowText.SetText(actionTextLabel, useFree ? FreeChanceText : ItemUseText);
        WindowText.SetText(chancesLabel, WindowText.Number(useFree ? free : Tokens()));
        // One countdown at a time: an earlier one would still end and ask
        // for the turn again, and again after every answer.
        StopTimer();
        EventEntryList record = Record();
        long seconds = record != null ? record.time : 0;
        if (m_OnTimerEnded == null)
            m_OnTimerEnded = OnTimerEnded;
        timerId = CountDownManager.Instance.StartTimer(0, seconds + TurnMargin, m_OnTimerEnded, 0);
        WindowText.SetText(countdownLabel, CountDownManager.Instance.GetRemainingText(timerId));
    }

    private void StopTimer()
    {
        if (timerId != NoTimer)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = NoTimer;
    }

    public void BuildList()
    {
        if (listPanel == null)
            return;
        WindowList.DestroyCells<TokenEntryCell>(listPanel.gameObject);
        if (listScroll != null)
            listScroll.MoveRelative(initialScrollPosition);
        EventEntryList record = Record();
        if (record != null && cellPrefab != null)
        {
            float y = ScreenAdapter.GetEdgeOffset(listPanel, listScroll, cellPrefab);
            foreach (EventIntEntry entry in record.entries)
            {
                GameObject cell = UITools.AddChild(listPanel.gameObject, cellPrefab);
                if (cell == null)
                    continue;
                TokenEntryCell row = cell.GetComponent<TokenEntryCell>();
                if (row != null)
                    row.SetData(entry);
                cell.transform.localPosition = new Vector3(0f, y, 0f);
                y -= RowStep;
            }
        }
        if (restoreScroll)
        {
            listPanel.transform.localPosition = savedScrollPosition;
            listPanel.clipRange = savedClipRange;
        }
    }

    public void OnActionClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        ClearSavedScroll();
        if (FreeChances() >= 1)
            SendAction((int)EnumTokenAction.FreeChance, string.Empty);
        else if (Tokens() >= 1)
            SendAction((int)EnumTokenAction.UseItem, string.Empty);
        else if (firstPaidConfirm)
        {
            firstPaidConfirm = false;
            UIManager.Instance.ShowMessageBox(WindowText.Text(PaidConfirmText), OnPaidConfirmed);
        }
        else
            SendAction((int)EnumTokenAction.Paid, string.Empty);
    }

    public void OnPaidConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendAction((int)EnumTokenAction.Paid, string.Empty);
    }

    public void ClearSavedScroll()
    {
        restoreScroll = false;
        savedScrollPosition = Vector3.zero;
        savedClipRange = Vector4.zero;
    }

    public void OnTimerEnded(object sender, CountDownTimeEventArgs args)
    {
        timerId = NoTimer;
        SendAction((int)EnumTokenAction.TurnEnded, string.Empty);
    }

    public void SendAction(int kind, string text)
    {
        Notification request = new Notification(ActionRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(TextKey, text);
        request.SetParam(ActionKey, ((EnumTokenAction)kind).ToString());
        request.SendWithRetry(true, true, null);
    }

    public void OnActionResult(Notification notification)
    {
        if (eventsManager != null)
            eventsManager.ApplyTokenEventResult(notification.Data as Dictionary<string, object>);
        UpdateLabels();
        BuildList();
    }

    public void SaveScroll()
    {
        if (listPanel == null)
            return;
        restoreScroll = true;
        savedScrollPosition = listPanel.transform.localPosition;
        savedClipRange = listPanel.clipRange;
    }

    public void OnOpenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)SalvageWindow, new object[] { true });
    }
}
