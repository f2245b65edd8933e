using NexilEngine;

// One tier of the task progress (type 105, data [tier record id]): its
// goods, what it needs, and the claim button once the progress reaches it
// and until it is claimed.
public class TaskTierWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window105;
    public const int RequirementText = 30175;

    public GameObject closeButton;
    public GameObject claimButton;
    public GameObject claimedMark;
    public GameObject lockedMark;
    public UITextWidget requirementLabel;
    public GameObject goodsParent;
    public GameObject slotPrefab;
    public DailyRewardPrototype tier;
    public FeatureManager516 manager;
    public int tierId;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager516>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton, ButtonEvent.Click, OnClaimClicked, null, null);
        base.Show();
    }

    // Data that names no tier shows none.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0 && args[0] is int)
        {
            tierId = (int)args[0];
            tier = PrototypeManager.Instance.GetPrototype<BasePrototype>(tierId) as DailyRewardPrototype;
            ShowTier();
        }
        base.SetShown(data);
    }

    private int Progress()
    {
        return manager != null && manager.state != null ? manager.state.Progress : 0;
    }

    private bool Claimed()
    {
        return manager != null && manager.state != null && manager.state.IsClaimed(tierId);
    }

    public void ShowTier()
    {
        WelfareRewardRow.AddSlots(goodsParent, slotPrefab, tier != null ? tier.Rewards : null, 0f,
                                  WelfareRewardRow.SlotStep, WelfareRewardRow.SlotY);
        int required = tier != null ? tier.SettingV : 0;
        bool reached = tier != null && Progress() >= required;
        bool claimed = reached && Claimed();
        GameUtil.SetActive(claimButton, reached && !claimed);
        GameUtil.SetActive(claimedMark, claimed);
        GameUtil.SetActive(lockedMark, !reached);
        WindowText.SetText(requirementLabel, WindowText.FormatText(RequirementText, required));
    }

    // Below the requirement, or once claimed, nothing happens; otherwise the
    // window closes and the claim goes out.
    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (tier == null || Progress() < tier.SettingV || Claimed())
            return;
        UIManager.Instance.CloseWindows(new[] { WindowType });
        if (manager != null)
            manager.RequestClaim(tierId);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
