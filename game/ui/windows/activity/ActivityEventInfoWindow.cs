using System.Collections.Generic;
using NexilEngine;

// The information page of an event under the tab bar (type 131): its dates,
// its description, and either its text or its reward groups, for one of the
// eight events the event manager describes. The fight-value event also
// offers the fight-value top list, which opens the ranking on page 5.
// (The card-draw event's summary, type 146, is EventInfoWindow.)
public class ActivityEventInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.InfoWindow;
    public const int DefaultEvent = 10953;
    public const int RankedEvent = 109525;
    public const int TextLayout = 1;
    public const int RewardLayout = 2;
    public const float RowPitch = 85f;
    public const float ColliderZ = -1f;
    public const string UnknownEventText = "The event info window has no page for event ";

    // Each event's layout and banner.
    private static readonly Dictionary<int, KeyValuePair<int, string>> s_Pages =
        new Dictionary<int, KeyValuePair<int, string>>
        {
            { 10953, new KeyValuePair<int, string>(TextLayout, "event_banner_10953") },
            { 109523, new KeyValuePair<int, string>(RewardLayout, "event_banner_109523") },
            { 109524, new KeyValuePair<int, string>(TextLayout, "event_banner_109524") },
            { 109525, new KeyValuePair<int, string>(RewardLayout, "event_banner_109525") },
            { 109526, new KeyValuePair<int, string>(RewardLayout, "event_banner_109526") },
            { 109527, new KeyValuePair<int, string>(TextLayout, "event_banner_109527") },
            { 109528, new KeyValuePair<int, string>(RewardLayout, "event_banner_109528") },
            { 109529, new KeyValuePair<int, string>(TextLayout, "event_banner_109529") },
        };

    public GameObject rewardContainer;
    public GameObject textContainer;
    public UITextWidget startLabel;
    public UITextWidget endLabel;
    public UITextWidget rewardDescriptionLabel;
    public UITextWidget textDescriptionLabel;
    public UITextWidget detailLabel;
    public UISpriteWidget bannerSprite;
    public GameObject rewardListParent;
    public GameObject rankingButton;
    public FeatureManager446 eventsManager;
    public FeatureManager489 topListManager;
    public GameObject rowPrefab;
    public int eventId = DefaultEvent;
    private NotificationHandler m_OnFightValueTop;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        topListManager = ManagerRegistry.Instance.GetManager<FeatureManager489>();
        rowPrefab = ResourceLoader.Instance.Load(EventRewardGroupView.PrefabPath) as GameObject;
        if (rankingButton != null)
            UIManager.Instance.AddButtonEvent(rankingButton, 0, OnRankingClick, null, null);
        if (m_OnFightValueTop == null)
            m_OnFightValueTop = OnFightValueTop;
        NotificationCenter.Instance.AddObserver(FeatureManager489.Ranking5Request, m_OnFightValueTop);
        base.Show();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager489.Ranking5Request, m_OnFightValueTop);
        base.Hide();
    }

    // [event]: the event type boxed, or its number.
    public override void SetShown(object data)
    {
        int id;
        if (OpenData.TryIntOrEnum<EnumOfficialEventsType>(data, 0, out id))
            eventId = id;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Fill();
    }

    public void Fill()
    {
        KeyValuePair<int, string> page;
        if (s_Pages.TryGetValue(eventId, out page))
        {
            SetLayout(page.Key);
            EventTextInfo record = eventsManager != null ? eventsManager.InfoRecord(eventId) : null;
            ShowTexts(record, page.Key, page.Value);
            if (page.Key == RewardLayout)
            {
                List<EventRewardGroup> groups = EventRewardGroup.Parse(record != null ? record.thirdText : null);
                if (eventId == RankedEvent)
                    GameUtil.SetActive(rankingButton, true);
                ShowRewardGroups(groups);
            }
        }
        else
            LogUtil.LogWarning(UnknownEventText + WindowText.Number(eventId));
        FitScrollText();
    }

    public void SetLayout(int mode)
    {
        if (mode == TextLayout)
        {
            GameUtil.SetActive(textContainer, true);
            GameUtil.SetActive(rewardContainer, false);
        }
        else if (mode == RewardLayout)
        {
            GameUtil.SetActive(textContainer, false);
            GameUtil.SetActive(rewardContainer, true);
        }
    }

    // A missing record (the server has not described the event) leaves
    // the texts empty.
    private void ShowTexts(EventTextInfo record, int layout, string banner)
    {
        WindowText.SetText(startLabel, record != null ? EventWindows.Date(record.begin) : string.Empty);
        WindowText.SetText(endLabel, record != null ? EventWindows.Date(record.end) : string.Empty);
        string description = record != null ? record.secondText : string.Empty;
        WindowText.SetText(rewardDescriptionLabel, description);
        WindowText.SetText(textDescriptionLabel, description);
        WindowText.SetText(detailLabel, layout == TextLayout && record != null ? record.thirdText : string.Empty);
        AtlasHelper.SetSprite(bannerSprite, banner);
    }

    // Rows 85 apart from the list's top; rows of an earlier fill stay.
    public void ShowRewardGroups(List<EventRewardGroup> groups)
    {
        if (groups == null || rewardListParent == null || rowPrefab == null)
            return;
        float y = ListEdge.GetEdgeOffset(rewardListParent.GetComponent<UIWidgetPanel>(),
                                         rewardListParent.GetComponent<UIDragScrollPanel>(), rowPrefab);
        for (int i = 0; i < groups.Count; i++)
        {
            GameObject row = UITools.AddChild(rewardListParent, rowPrefab);
            if (row == null)
                continue;
            EventRewardGroupView view = row.GetComponent<EventRewardGroupView>();
            if (view != null)
                view.SetData(groups[i]);
            row.transform.localPosition = new Vector3(0f, y - RowPitch * i, 0f);
        }
    }

    // The description's touch box covers the text, so that it drags the
    // text's scroll panel; the panel starts at the top.
    public void FitScrollText()
    {
        if (rewardContainer != null && rewardContainer.activeSelf)
            FitScrollText(rewardDescriptionLabel);
        if (textContainer != null && textContainer.activeSelf)
            FitScrollText(textDescriptionLabel);
    }

    private static void FitScrollText(UITextWidget label)
    {
        if (label == null || label.transform.parent == null)
            return;
        UIDragScrollPanel drag = label.transform.parent.GetComponent<UIDragScrollPanel>();
        BoxCollider box = label.GetComponent<BoxCollider>();
        Bounds bounds = UIMathUtil.CalculateRelativeBounds(label.transform);
        if (box != null)
        {
            box.size = bounds.size;
            box.center = new Vector3(bounds.center.x, bounds.center.y, ColliderZ);
        }
        if (drag != null)
            drag.ResetPosition();
    }

    public void OnRankingClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventId == RankedEvent && topListManager != null)
            topListManager.RequestRanking5();
    }

    public void OnFightValueTop(Notification notification)
    {
        if (topListManager != null)
            topListManager.ApplyRanking5(ActivityWindows.Data(notification));
    }
}
