using NexilEngine;

// One record of the growth fund: the level it needs, the premium currency
// it pays, and its claim button, claimed mark or locked mark.
public class GrowthFundCell : MonoBehaviour
{
    public const int PaidGoods = 100054;
    // The first record keeps the prefab's look before the fund's state came.
    public const int FirstRecord = 10791;
    public const int NotBoughtTip = 30131;

    public UIWidget frame;
    public GameObject claimButton;
    public GameObject claimedMark;
    public GameObject lockedMark;
    public UITextWidget levelLabel;
    public UITextWidget secondLevelLabel;
    public UITextWidget rewardLabel;
    public FeatureManager446 eventsManager;
    public VIPGrowthPrototype record;

    public void Awake()
    {
        eventsManager = ActivityWindows.Events();
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton, 0, OnClaimClick, null, null);
    }

    private EventIdListState Fund
    {
        get { return eventsManager != null ? eventsManager.idListState : null; }
    }

    public void SetData(VIPGrowthPrototype shown)
    {
        record = shown;
        Refresh();
    }

    private void Show(bool claim, bool claimed, bool locked)
    {
        GameUtil.SetActive(claimButton, claim);
        GameUtil.SetActive(claimedMark, claimed);
        GameUtil.SetActive(lockedMark, locked);
    }

    private void Refresh()
    {
        if (record == null)
            return;
        WindowText.SetText(levelLabel, WindowText.Number(record.Level));
        WindowText.SetText(secondLevelLabel, WindowText.Number(record.Level));
        int paid;
        record.Goods.TryGetValue(PaidGoods, out paid);
        WindowText.SetText(rewardLabel, WindowText.Number(paid));
        EventIdListState fund = Fund;
        int level = ActivityWindows.Attribute(PlayerAttributeStore.Level);
        if (fund == null)
        {
            if (record.Id != FirstRecord)
                Show(false, false, true);
            return;
        }
        if (!fund.flag)
        {
            Show(false, false, true);
            if (level >= record.Level)
                Show(true, false, false);
            return;
        }
        if (fund.ids.Contains(record.Id))
            Show(false, true, false);
        else if (ActivityWindows.Attribute(PlayerAttributeStore.VipLevel) < record.GrowthParam || level < record.Level)
            Show(false, false, true);
    }

    public void OnClaimClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventIdListState fund = Fund;
        if (fund == null || !fund.flag)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NotBoughtTip));
            return;
        }
        GrowthFundWindow window = UIManager.Instance.GetWindow<GrowthFundWindow>(GrowthFundWindow.WindowType);
        if (window != null && record != null)
            window.SendFundRequest(GrowthFundAction.Claim, WindowText.Number(record.Id));
    }
}
