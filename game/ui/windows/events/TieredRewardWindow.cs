using System.Collections.Generic;
using NexilEngine;

// The tiered reward event (type 139): three tabs pick a tier; the window
// shows its picture, its requirement (a tenth of its amount) and its
// rewards four to a row, and enables the claim while the progress reaches
// the amount and the tier is not claimed yet. A countdown runs to the
// event's end.
public class TieredRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.TieredWindow;
    public const int TierTable = FeatureManager446.TierTable;
    public const int StateOpen = 1;
    public const int StateDone = 2;
    // The request the state-1 button sends, as the game server reads it.
    public const string StateTypeCode = "open";
    public const string ShowLogText = "Tiered rewards shown";
    public const string RecordLogText = "Tiered rewards record: ";
    public const float Step = 55f;
    public const float RowStep = 60f;
    public const int Columns = 4;

    public UITextWidget countdownLabel;
    public UITextWidget requirementLabel;
    public GameObject tier1Button;
    public GameObject tier2Button;
    public GameObject tier3Button;
    public GameObject openButton;
    public UIButtonTint claimButton;
    public GameObject stateButton1;
    public UIWidget stateMark2;
    public UIWidget stateMark3;
    public UIDragScrollPanel rewardScroll;
    public UISpriteWidget tierSprite;
    public FeatureManager446 eventsManager;
    public EventClaimListB eventRecord;
    public GameObject cellPrefab;
    public Vector3 savedListPosition;
    public Vector4 savedClipRange;
    public int selectedTier = 1;
    private readonly CountdownText m_Countdown = new CountdownText();
    private NotificationHandler m_OnDataChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        LogUtil.Log(ShowLogText);
        eventsManager = EventWindows.Events();
        ButtonEvent.OnClick(tier1Button, OnTier1Clicked);
        ButtonEvent.OnClick(tier2Button, OnTier2Clicked);
        ButtonEvent.OnClick(tier3Button, OnTier3Clicked);
        ButtonEvent.OnClick(openButton, OnOpenClicked);
        if (claimButton != null)
            ButtonEvent.OnClick(claimButton.gameObject, OnClaimClicked);
        ButtonEvent.OnClick(stateButton1, OnStateClicked);
        if (m_OnDataChanged == null)
            m_OnDataChanged = OnDataChanged;
        NotificationCenter.Instance.AddObserver(EventWindows.ActivityRewardResult, m_OnDataChanged);
        NotificationCenter.Instance.AddObserver(EventWindows.RechargeDataChanged, m_OnDataChanged);
        cellPrefab = EventWindows.LoadPageCell();
        eventRecord = eventsManager != null ? eventsManager.claimListB : null;
        if (rewardScroll != null)
        {
            savedListPosition = rewardScroll.transform.localPosition;
            UIWidgetPanel panel = rewardScroll.GetComponent<UIWidgetPanel>();
            if (panel != null)
                savedClipRange = panel.clipRange;
        }
        LogUtil.Log(RecordLogText + (eventRecord != null ? eventRecord.ToString() : "none"));
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(EventWindows.ActivityRewardResult, m_OnDataChanged);
        NotificationCenter.Instance.RemoveObserver(EventWindows.RechargeDataChanged, m_OnDataChanged);
        base.Hide();
    }

    public override void OnUpdate(float deltaTime)
    {
        UpdateCountdown();
    }

    public void OnDataChanged(Notification notification)
    {
        Redraw();
    }

    public int TierId()
    {
        return EventWindows.Int(FeatureManager446.SectionKey(TierTable) + FeatureManager446.SectionKey(selectedTier), 0);
    }

    public void Redraw()
    {
        int id = TierId();
        TierRewardPrototype tier = PrototypeManager.Instance.GetPrototype<TierRewardPrototype>(id);
        if (tier == null)
            LogUtil.LogWarning("No tier record " + WindowText.Number(id));
        int amount = tier != null ? tier.Amount : 0;
        WindowText.SetText(requirementLabel, WindowText.Number(amount / 10));
        if (tierSprite != null && tier != null)
            AtlasHelper.SetSprite(tierSprite, tier.Icon);
        bool claimable = tier != null && eventRecord != null && eventRecord.progress >= amount && !eventRecord.Contains(id);
        if (claimButton != null)
            claimButton.isEnabled = claimable;
        int state = eventRecord != null ? eventRecord.state : 0;
        EventWindows.Show(stateButton1, state == StateOpen);
        EventWindows.Show(stateMark2, state == StateDone);
        EventWindows.Show(stateMark3, state != StateOpen && state != StateDone);
        BuildRewards(tier);
    }

    public void BuildRewards(TierRewardPrototype tier)
    {
        ResetList();
        if (tier == null || tier.RewardIds == null || tier.RewardIds.Count == 0 || rewardScroll == null)
            return;
        float top = ScreenAdapter.GetEdgeOffset(rewardScroll.GetComponent<UIWidgetPanel>(), rewardScroll, cellPrefab);
        for (int i = 0; i < tier.RewardIds.Count; i++)
        {
            int itemId = EventWindows.Int(tier.RewardIds[i], 0);
            EventWindows.AddSlot(rewardScroll.gameObject, cellPrefab, itemId, string.Empty, string.Empty,
                                 ItemSlotView.NoCount, true, Step * (i % Columns) - 80f, top - RowStep * (i / Columns));
        }
    }

    // The old slots go at once, and the list goes back to where the window
    // found it; a list with nothing in it yet is left as it is.
    public void ResetList()
    {
        if (rewardScroll == null || rewardScroll.transform.childCount == 0)
            return;
        List<GameObject> children = new List<GameObject>();
        foreach (Transform child in rewardScroll.transform)
            children.Add(child.gameObject);
        foreach (GameObject child in children)
            Object.DestroyImmediate(child);
        rewardScroll.SetDragAmount(0f, 0f, false);
        rewardScroll.transform.localPosition = savedListPosition;
        UIWidgetPanel panel = rewardScroll.GetComponent<UIWidgetPanel>();
        if (panel == null)
            return;
        panel.clipRange = savedClipRange;
        ScreenAdapter adapter = rewardScroll.GetComponent<ScreenAdapter>();
        if (adapter != null)
            panel.clipRange = new Vector4(savedClipRange.x, savedClipRange.y, savedClipRange.z,
                                          savedClipRange.w * adapter.GetScale());
    }

    public void OnTier1Clicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectTier(1);
    }

    public void OnTier2Clicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectTier(2);
    }

    public void OnTier3Clicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SelectTier(3);
    }

    private void SelectTier(int tier)
    {
        selectedTier = tier;
        Redraw();
    }

    public void OnOpenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, EventWindows.RechargeWindow, new object[0]);
    }

    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (claimButton != null && !claimButton.isEnabled)
            return;
        if (eventsManager != null)
            eventsManager.SendAction109521(null, WindowText.Number(TierId()));
    }

    public void OnStateClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventRecord == null || eventRecord.state != StateOpen || eventsManager == null)
            return;
        eventsManager.SendAction109521(StateTypeCode, null);
    }

    public void UpdateCountdown()
    {
        if (eventRecord != null)
            m_Countdown.Show(countdownLabel, eventRecord.end);
    }
}
