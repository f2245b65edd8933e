using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// A short row of goods (type 116), mostly what the player has just received:
// an answer's goods list, shown 60 apart. Closed with OK, or with the second
// button, which first tells the UI; closed after a quick snatch's result, it
// brings the level-up window when the lead hero levelled up. Opened over a
// running timed stage, it also prices finishing that stage now: the stage's
// two costs per hour left, with three options, the dearer two behind VIP.
public class GoodsRowWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window116;
    public const int NoticeValue = 19;
    public const int SnatchResultWindow = 174;
    public const float FirstX = -108f;
    public const float StepX = 60f;
    public const string BadGoodsText = "The goods row got no goods list: ";
    public const EnumUIType RechargeWindow = EnumUIType.Window120;
    public const int VipRequiredText = 30222;
    public const long HourMs = 3600000;
    // The VIP level each option needs: the same steps at which the timed
    // stage's run grows from 8 to 12 and 24 hours.
    public static readonly int[] OptionVipLevels = { 0, 5, 8 };
    public const string NoStageText = "The time cost has no timed stage record for stage ";
    public const string NoCostText = "A timed stage record holds no cost: ";

    public GameObject okButton;
    public GameObject noticeButton;
    public Component rowParent;
    public GameObject extraGroup;
    public List<GoodsBean> goods = new List<GoodsBean>();
    public GameObject slotPrefab;
    public bool showExtra;
    public bool slotFlag = true;
    public int returnType = -1;
    public GameObject timeCostPanel;
    public UISpriteWidget[] costIcons = new UISpriteWidget[2];
    public UITextWidget[] costLabels = new UITextWidget[2];
    public GameObject[] optionButtons = new GameObject[3];
    public FarmPrototype timeCostRecord;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (okButton != null)
            UIManager.Instance.AddButtonEvent(okButton, ButtonEvent.Click, OnClose, null, null);
        if (noticeButton != null)
            UIManager.Instance.AddButtonEvent(noticeButton, ButtonEvent.Click, OnNoticeAndClose, null, null);
        base.Show();
    }

    // [goods (an answer, its data, or a goods list), show the extra group,
    // the slots' flag, the window to return to].
    public override void SetShown(object data)
    {
        goods = GoodsOf(OpenData.Get(data, 0));
        bool flag;
        if (OpenData.TryBool(data, 1, out flag))
            showExtra = flag;
        if (OpenData.TryBool(data, 2, out flag))
            slotFlag = flag;
        int type;
        if (OpenData.TryIntOrEnum<EnumUIType>(data, 3, out type))
            returnType = type;
        GameUtil.SetActive(extraGroup, showExtra);
        ShowGoods();
        base.SetShown(data);
    }

    // A notification's or an answer's goods list, or a list of goods as it
    // stands; anything else shows an empty row (logged).
    public static List<GoodsBean> GoodsOf(object value)
    {
        List<GoodsBean> list = null;
        if (value is Notification)
            list = GoodsLists.GetGoodsList((Notification)value);
        else if (value is Dictionary<string, object>)
            list = GameUtil.GetListParam((Dictionary<string, object>)value);
        else if (value is List<GoodsBean>)
            list = (List<GoodsBean>)value;
        else if (value is IList)
        {
            list = new List<GoodsBean>();
            foreach (object entry in (IList)value)
            {
                if (entry is GoodsBean)
                    list.Add((GoodsBean)entry);
                else if (entry is Dictionary<string, object>)
                    list.Add(GoodsBean.Parse((Dictionary<string, object>)entry));
            }
        }
        else if (value != null)
            LogUtil.LogWarning(BadGoodsText + value.GetType().Name);
        return list ?? new List<GoodsBean>();
    }

    public void ShowGoods()
    {
        for (int i = 0; i < goods.Count; i++)
        {
            ItemSlotView slot = RewardSlots.Add(rowParent, slotPrefab, goods[i], ItemSlotView.SecondCount, slotFlag,
                                                new Vector3(FirstX + StepX * i, 0f, 0f));
            if (slot != null)
            {
                slot.openDetail = slotFlag;
                LayerDepths.Settle(slot.gameObject, rootWidget);
            }
        }
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        Close116();
    }

    public void OnNoticeAndClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        new Notification(FeatureManager503.UINotification, this, NoticeValue).Send(false);
        Close116();
    }

    private void Close116()
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        if (returnType != SnatchResultWindow)
            return;
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null && heroes.levelUpFlag)
            UIManager.Instance.OpenWindow(false, FightResults.LevelUpWindow,
                                          new object[] { (EnumUIType)SnatchResultWindow });
    }

    // The running timed stage's pending reward with the cost of finishing the
    // stage now, over the other windows.
    public static void OpenWithTimeCost(FeatureManager381.PendingReward pending)
    {
        UIManager.Instance.OpenWindow(false, WindowType, new object[] { pending.goods });
        GoodsRowWindow row = UIManager.Instance.GetWindow<GoodsRowWindow>(WindowType);
        if (row != null)
            row.ShowTimeCost(0);
    }

    // Filled by whoever opens this window over a running timed stage, right
    // after opening it; the value is not used. Without a record for the
    // manager's stage the panel stays hidden (logged).
    public void ShowTimeCost(int value)
    {
        FeatureManager381 manager = ManagerRegistry.Instance.GetManager<FeatureManager381>();
        timeCostRecord = manager != null ? TimedStageWindow.StageRecord(manager.selectedStage) : null;
        GameUtil.SetActive(timeCostPanel, timeCostRecord != null);
        if (timeCostRecord == null)
        {
            LogUtil.LogWarning(NoStageText + WindowText.Number(manager != null ? manager.selectedStage : -1));
            return;
        }
        long hours = HoursLeft(manager.RemainingMs());
        ShowCost(0, timeCostRecord.MapE, hours);
        ShowCost(1, timeCostRecord.MapF, hours);
        for (int i = 0; i < optionButtons.Length; i++)
        {
            if (optionButtons[i] != null)
                UIManager.Instance.AddButtonEvent(optionButtons[i], ButtonEvent.Click, OnOptionClicked, i, null);
        }
    }

    // Whole hours, a started hour counting in full.
    public static long HoursLeft(long remainingMs)
    {
        return remainingMs > 0 ? (remainingMs + HourMs - 1) / HourMs : 0;
    }

    // The first entry of one cost: its record's sprite, its amount per hour
    // times the hours. A missing cost empties the label (logged).
    private void ShowCost(int index, Dictionary<int, int> cost, long hours)
    {
        UITextWidget label = index < costLabels.Length ? costLabels[index] : null;
        UISpriteWidget icon = index < costIcons.Length ? costIcons[index] : null;
        if (cost == null || cost.Count == 0)
        {
            LogUtil.LogWarning(NoCostText + WindowText.Number(index));
            WindowText.SetText(label, string.Empty);
            return;
        }
        foreach (KeyValuePair<int, int> entry in cost)
        {
            BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(entry.Key);
            if (record != null && icon != null)
                AtlasHelper.SetSprite(icon, record.Icon);
            else if (record == null)
                LogUtil.LogWarning(NoCostText + WindowText.Number(entry.Key));
            WindowText.SetText(label, WindowText.Number(entry.Value * hours));
            return;
        }
    }

    public void OnOptionClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        OnOption(WindowText.IntOr(arg1, -1));
    }

    // The dearer options need a VIP level; below it the player is offered
    // the recharge window instead.
    public void OnOption(int option)
    {
        if (option < 0 || option >= OptionVipLevels.Length)
            return;
        int level = OptionVipLevels[option];
        if (option > 0 && LevelGate.VipLevel() < level)
        {
            UIManager.Instance.ShowConfirmBox(WindowText.FormatText(VipRequiredText, level), OnRechargeConfirmed, null);
            return;
        }
        FeatureManager381 manager = ManagerRegistry.Instance.GetManager<FeatureManager381>();
        if (manager != null)
            manager.FinishNow(option);
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }

    public void OnRechargeConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        UIManager.Instance.OpenWindow(false, RechargeWindow, new object[0]);
    }
}
