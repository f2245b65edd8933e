using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// A short row of goods (type 116), mostly what the player has just received:
// an answer's goods list, shown 60 apart. Closed with OK, or with the second
// button, which first tells the UI; closed after a quick snatch's result, it
// brings the level-up window when the lead hero levelled up.
public class GoodsRowWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window116;
    public const int NoticeValue = 19;
    public const int SnatchResultWindow = 174;
    public const float FirstX = -108f;
    public const float StepX = 60f;
    public const string BadGoodsText = "The goods row got no goods list: ";

    public GameObject okButton;
    public GameObject noticeButton;
    public Component rowParent;
    public GameObject extraGroup;
    public List<GoodsBean> goods = new List<GoodsBean>();
    public GameObject slotPrefab;
    public bool showExtra;
    public bool slotFlag = true;
    public int returnType = -1;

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
            list = GameUtil.GetGoodsList((Notification)value);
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
                slot.openDetail = slotFlag;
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
}
