using NexilEngine;

// The elite entry window (type 19): the selected elite stage's name and
// reward goods, and its enter button, which needs an elite attempt left and
// room for the goods before it switches to the stage's battle.
public class EliteEntryWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window19;
    public const string NoAttemptsTip = "No elite attempts left today";
    public const float FirstX = -110f;
    public const float Step = 55f;
    public const int Columns = 5;

    public GameObject closeButton;
    public GameObject enterButton;
    public UITextWidget nameLabel;
    public Component rewardParent;
    public GameObject rewardSlotPrefab;

    private FeatureManager468 m_Campaign;
    private PVEEliteItemData m_Elite;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Elite = m_Campaign != null ? m_Campaign.GetElite(m_Campaign.selectedElite) : null;
        rewardSlotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (enterButton != null)
            ui.AddButtonEvent(enterButton, ButtonEvent.Click, OnEnter, null, null);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        DungeonElitePrototype config = m_Elite != null ? m_Elite.eliteConfig : null;
        if (config == null)
            return;
        if (nameLabel != null)
            nameLabel.text = config.Name ?? string.Empty;
        ShowRewards(config);
    }

    public void ShowRewards(DungeonElitePrototype config)
    {
        float top = RewardSlots.Top(rewardParent, rewardSlotPrefab);
        int n = 0;
        foreach (int id in CampaignRecordTraits.RewardIds(config))
            RewardSlots.Add(rewardParent, rewardSlotPrefab, id, string.Empty, ItemSlotView.NoCount, true,
                            RewardSlots.GridPosition(n++, FirstX, top, Columns, Step, Step));
    }

    public void OnEnter(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Campaign == null || m_Elite == null)
            return;
        if (m_Campaign.EliteRemaining == 0)
        {
            UIManager.Instance.ShowTip(NoAttemptsTip);
            return;
        }
        if (GoodsHelper.CheckStorageFull(this, StageTierRow.StorageKinds))
            return;
        StageWindowHooks.GoToScene(m_Elite.id);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
