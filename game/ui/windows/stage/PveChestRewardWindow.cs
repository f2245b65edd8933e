using System.Collections.Generic;
using NexilEngine;

// The chest window (type 21): the rewards of one star chest of the selected
// act, opened with the chest's data as element 0, and its claim. The claim's
// answer updates the act, tells the act window and closes this window.
public class PveChestRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window21;
    public const string ThresholdFormat = "{0} stars";
    // Why the chest cannot be claimed, in words: its stars not reached yet
    // (the stars it needs, then those the act has), or claimed already.
    public const string NeedsStarsFormat = "Earn {0} stars to open: the act has {1}.";
    public const string ClaimedText = "Claimed.";
    public const float FirstSlotX = -100f;
    public const float SlotStep = 55f;

    public GameObject closeButton;
    public UIButtonTint claimButton;
    public GameObject claimedMark;
    public UITextWidget thresholdLabel;
    public UITextWidget stateLabel;
    public Component itemRoot;
    public GameObject itemSlotPrefab;

    private FeatureManager468 m_Campaign;
    private PVERewardUIData m_Chest;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public PVERewardUIData Chest
    {
        get { return m_Chest; }
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        itemSlotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClick, null, null);
        if (claimButton != null)
            ui.AddButtonEvent(claimButton.gameObject, ButtonEvent.Click, OnClaimClick, null, null);
        m_Observers.Add(CampaignKeys.ChestClaimRequest, OnClaimResult);
        base.Show();
    }

    public override void SetShown(object data)
    {
        PVERewardUIData chest = OpenData.Get(data, 0) as PVERewardUIData;
        if (chest != null)
            m_Chest = chest;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        ShowState();
        FillRewards();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void ShowState()
    {
        if (m_Chest == null)
            return;
        if (thresholdLabel != null)
            thresholdLabel.text = WindowText.Format(ThresholdFormat, m_Chest.Threshold);
        if (stateLabel != null)
            stateLabel.text = StateText();
        switch (m_Chest.State)
        {
            case PVERewardUIData.Locked:
                GameUtil.SetActive(claimedMark, false);
                if (claimButton != null)
                {
                    claimButton.gameObject.SetActive(true);
                    claimButton.isEnabled = false;
                }
                break;
            case PVERewardUIData.Claimable:
                GameUtil.SetActive(claimedMark, false);
                if (claimButton != null)
                {
                    claimButton.gameObject.SetActive(true);
                    claimButton.isEnabled = true;
                }
                break;
            case PVERewardUIData.Claimed:
                GameUtil.SetActive(claimedMark, true);
                GameUtil.SetActive(claimButton != null ? claimButton.gameObject : null, false);
                break;
        }
    }

    public string StateText()
    {
        if (m_Chest == null)
            return string.Empty;
        if (m_Chest.State == PVERewardUIData.Claimed)
            return ClaimedText;
        if (m_Chest.State != PVERewardUIData.Locked)
            return string.Empty;
        PVEBigItemData act = m_Campaign != null ? m_Campaign.GetEntry(m_Campaign.selectedAct) : null;
        return WindowText.Format(NeedsStarsFormat, m_Chest.Threshold, act != null ? act.progress : 0);
    }

    public void FillRewards()
    {
        if (m_Chest == null || itemRoot == null || itemSlotPrefab == null)
            return;
        float x = FirstSlotX;
        foreach (KeyValuePair<int, int> reward in m_Chest.rewards)
        {
            GameObject slot = UITools.AddChild(itemRoot.gameObject, itemSlotPrefab);
            GoodsBean goods = new GoodsBean(reward.Key, reward.Value);
            ItemSlotView view = slot.GetComponent<ItemSlotView>();
            BasePrototype record = goods.prototype;
            if (view != null)
            {
                view.SetItem(reward.Key, record != null ? record.SecondIcon : null, record != null ? record.Icon : null,
                             WindowText.Number(reward.Value),
                             record != null ? GameUtil.GetGradeString(record.Grade) + record.Name : null,
                             ItemSlotView.ThirdCount, false, false, -1, true);
            }
            slot.transform.localPosition = new Vector3(x, 0f, 0f);
            x += SlotStep;
        }
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }

    // Only a chest that can be claimed is asked for.
    public void OnClaimClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Chest == null || m_Campaign == null || m_Chest.State != PVERewardUIData.Claimable)
            return;
        m_Campaign.SendChestClaim(m_Chest.Threshold);
    }

    // An answer the manager cannot read changes nothing and leaves the window open.
    public void OnClaimResult(Notification response)
    {
        if (m_Campaign == null || !m_Campaign.ApplyChestClaim(response.Data as Dictionary<string, object>))
            return;
        GuideNotice.Post(this, EnumGuideEvent.ChestClaimed);
        NotificationCenter.Instance.PostNotification(CampaignKeys.ActChanged, this, null, false);
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
