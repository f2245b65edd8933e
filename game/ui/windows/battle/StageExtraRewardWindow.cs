using System.Collections.Generic;
using NexilEngine;

// The stage extra reward window (type 151): the extra goods a won act stage
// gave, in one row. Either button closes it and goes back to the city as
// the victory window would have; hiding it empties the campaign's list, so
// that a later victory opens it only for new goods.
public class StageExtraRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window151;
    public const float FirstX = -108f;
    public const float Step = 70f;

    public GameObject firstButton;
    public GameObject secondButton;
    public Component slotParent;
    public GameObject slotPrefab;
    public int stageKind = FightResults.ActKind;

    private FeatureManager468 m_Campaign;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        UIManager ui = UIManager.Instance;
        if (firstButton != null)
            ui.AddButtonEvent(firstButton, ButtonEvent.Click, OnButton, null, null);
        if (secondButton != null)
            ui.AddButtonEvent(secondButton, ButtonEvent.Click, OnButton, null, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        stageKind = FightResults.ReadKind(data, stageKind);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        List<GoodsBean> extra = m_Campaign != null ? m_Campaign.stageExtraRewards : new List<GoodsBean>();
        for (int i = 0; i < extra.Count; i++)
            RewardSlots.Add(slotParent, slotPrefab, extra[i], ItemSlotView.SecondCount, true,
                            new Vector3(FirstX + Step * i, 0f, 0f));
    }

    public override void Hide()
    {
        if (m_Campaign != null)
            m_Campaign.stageExtraRewards.Clear();
        base.Hide();
    }

    public void OnButton(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        FightResults.GoBack(stageKind);
    }
}
