using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The reward claim page of an official event (types 192 and 208): one
// panel per tier of table 1107, its state from the event's count and its
// claimed keys, built again whenever the page opens or the event changes,
// and opened at the first tier to claim; a button to the recharge.
public class EventRewardClaimWindow : EventPageWindow
{
    public const EnumUIType FirstType = EnumUIType.Window192;
    public const EnumUIType SecondType = EnumUIType.Window208;
    public const int FirstEvent = 1105001;
    public const int SecondEvent = 1105005;
    public const string PanelPrefabPath = "UI/Events/EventClaimPanel";
    public const string BadThresholdText = "A reward tier's threshold does not read: ";
    public const float Aspect3x4Y = 38.16f;
    public const float Aspect2x3Y = 47.3f;
    public const float OtherAspectY = 64.96f;
    public const float PanelPitch = 92f;
    public const float ScrollLead = -3.6f;
    public const float ClipWidth = 290f;
    public const float ClipHeight = 220f;

    public GameObject requestButton;
    public GameObject listContainer;
    public UITextWidget countLabel;
    public UIWidgetPanel scrollPanel;
    public List<OfficialEventTierPrototype> tiers = new List<OfficialEventTierPrototype>();
    public GameObject panelPrefab;
    public int firstClaimable = -1;
    private NotificationHandler m_OnEventUpdate;

    public override void Show()
    {
        base.Show();
        panelPrefab = ResourceLoader.Instance.Load(PanelPrefabPath) as GameObject;
        tiers = PrototypeManager.Instance.GetList<OfficialEventTierPrototype>(OfficialEventTierPrototype.Table);
        if (requestButton != null)
            UIManager.Instance.AddButtonEvent(requestButton, 0, OnRequestClick, null, null);
        if (m_OnEventUpdate == null)
            m_OnEventUpdate = OnEventUpdate;
        NotificationCenter.Instance.AddObserver(OfficialEventsManager.EventsChanged, m_OnEventUpdate);
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(OfficialEventsManager.EventsChanged, m_OnEventUpdate);
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        StartCoroutine(BuildList());
    }

    public void OnEventUpdate(Notification notification)
    {
        StartCoroutine(BuildList());
    }

    public List<EventClaimPanel> Panels()
    {
        return listContainer != null
                   ? new List<EventClaimPanel>(listContainer.GetComponentsInChildren<EventClaimPanel>(true))
                   : new List<EventClaimPanel>();
    }

    // The panels at once, their layout and the scroll one frame later.
    public IEnumerator BuildList()
    {
        FillPanels();
        yield return null;
        PlaceList();
    }

    public void FillPanels()
    {
        firstClaimable = -1;
        if (listContainer == null)
            return;
        List<GameObject> old = new List<GameObject>();
        foreach (Transform child in listContainer.transform)
            old.Add(child.gameObject);
        foreach (GameObject child in old)
            Object.DestroyImmediate(child);
        if (eventRecord != null)
        {
            WindowText.SetText(eventTitleLabel, eventRecord.Title);
            WindowText.SetText(eventTextLabel, eventRecord.EndText);
        }
        EventIdList state = officialEvents != null ? officialEvents.idList : null;
        int count = state != null ? state.value : 0;
        WindowText.SetText(countLabel, WindowText.Number(count));
        if (panelPrefab == null)
            return;
        for (int i = 0; i < tiers.Count; i++)
        {
            GameObject made = (GameObject)Object.Instantiate(panelPrefab);
            made.transform.parent = listContainer.transform;
            made.transform.localPosition = Vector3.zero;
            made.transform.localScale = Vector3.one;
            EventClaimPanel panel = made.GetComponent<EventClaimPanel>();
            EventClaimPanelData data = new EventClaimPanelData { Record = tiers[i], State = StateOf(tiers[i], state) };
            if (data.State == EventClaimPanelData.Claimable && firstClaimable < 0)
                firstClaimable = i;
            if (panel != null)
            {
                panel.owner = this;
                panel.SetData(data);
            }
        }
    }

    // A threshold that does not read is logged and counts as not yet met.
    private static int StateOf(OfficialEventTierPrototype tier, EventIdList state)
    {
        int threshold;
        if (!int.TryParse(tier.ThresholdText, NumberStyles.Integer, CultureInfo.InvariantCulture, out threshold))
        {
            LogUtil.LogWarning(BadThresholdText + tier.ThresholdText);
            return EventClaimPanelData.BelowThreshold;
        }
        int count = state != null ? state.value : 0;
        if (count < threshold)
            return EventClaimPanelData.BelowThreshold;
        int key;
        if (state != null && int.TryParse(tier.KeyText, NumberStyles.Integer, CultureInfo.InvariantCulture, out key) &&
            state.ids.Contains(key))
            return EventClaimPanelData.Claimed;
        return EventClaimPanelData.Claimable;
    }

    public void PlaceList()
    {
        if (listContainer == null)
            return;
        UIGridLayout grid = listContainer.GetComponent<UIGridLayout>();
        if (grid != null)
            grid.Arrange();
        Vector3 at = listContainer.transform.localPosition;
        float y = ScreenAdapter.IsAspect3x4() ? Aspect3x4Y : ScreenAdapter.IsAspect2x3() ? Aspect2x3Y : OtherAspectY;
        listContainer.transform.localPosition = new Vector3(at.x, y, at.z);
        if (firstClaimable > 0 && scrollPanel != null)
            ActivityWindows.ScrollToRow(scrollPanel, firstClaimable, ScrollLead, -ScrollLead, PanelPitch, ClipWidth,
                                        ClipHeight);
    }

    // The recharge, while the page's own event runs.
    public void OnRequestClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!CheckEvent())
            return;
        FeatureManager491 recharge = ManagerRegistry.Instance.GetManager<FeatureManager491>();
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, false));
    }
}
