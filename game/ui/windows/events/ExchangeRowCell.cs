using NexilEngine;

// One row of the exchange event: its cost items and currency, its reward,
// the exchanges made against the limit and the discount. Exchange is
// enabled only while every cost is met.
//
// The event's goods entry is the row's data: its goods list the cost
// items, its goods the reward, its first value the entry id, then the
// exchanges made, the limit, the discount and the currency cost.
public class ExchangeRowCell : MonoBehaviour
{
    public const int Currency = LotteryEventWindow.CurrencyAttribute;
    public const int DiscountFactor = 20;
    public const string Separator = "/";
    public const string NameChild = "Name";
    public const string IconChild = "Icon";
    public const string FrameChild = "Frame";
    public const string CountChild = "Count";
    public const string ShowLogText = "Exchange row shows ";

    public UIButtonTint exchangeButton;
    public GameObject exchangeAllButton;
    public UITextWidget countLabel;
    public UIWidget discountMark;
    public UITextWidget discountLabel;
    public UIWidget normalMark;
    public GameObject[] costSlots = new GameObject[0];
    public GameObject resultSlot;
    public FeatureManager446 eventsManager;
    public EventGoodsEntry entry;
    public int rowIndex;
    public bool affordable = true;

    void Awake()
    {
        eventsManager = EventWindows.Events();
        if (exchangeButton != null)
            ButtonEvent.OnClick(exchangeButton.gameObject, OnExchangeClicked);
        ButtonEvent.OnClick(exchangeAllButton, OnExchangeAllClicked);
    }

    public void SetData(int index, EventGoodsEntry data)
    {
        rowIndex = index;
        entry = data;
        Redraw();
    }

    // Cost items beyond the slots before the currency's (the last) are not
    // shown; they still count against the exchange.
    public void Redraw()
    {
        affordable = true;
        if (entry == null)
            return;
        int itemSlots = costSlots.Length - 1;
        for (int i = 0; i < entry.goodsList.Count; i++)
        {
            GoodsBean cost = entry.goodsList[i];
            if (i < itemSlots)
                ShowItem(costSlots[i], cost.configId, cost.count, true);
            else if (GameUtil.GetOwnedCount(cost.configId) < cost.count)
                affordable = false;
        }
        if (costSlots.Length > 0)
            ShowItem(costSlots[costSlots.Length - 1], Currency, entry.fifth, false);
        if (entry.goods != null)
            ShowItem(resultSlot, entry.goods.configId, entry.goods.count, false);
        WindowText.SetText(countLabel, WindowText.Number(entry.second) + Separator + WindowText.Number(entry.third));
        bool discounted = entry.fourth != 0;
        EventWindows.Show(normalMark, !discounted);
        EventWindows.Show(discountMark, discounted);
        EventWindows.Show(discountLabel, discounted);
        if (discounted)
            WindowText.SetText(discountLabel, WindowText.Number(entry.fourth * DiscountFactor));
        if (WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(Currency), 0) < entry.fifth)
            affordable = false;
        if (exchangeButton != null)
            exchangeButton.isEnabled = affordable;
    }

    public void ShowItem(GameObject slot, int itemId, int need, bool checkOwned)
    {
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(itemId);
        if (record == null || slot == null)
            return;
        WindowText.SetText(Child<UITextWidget>(slot, NameChild), WindowText.GradeName(record.Grade, record.Name));
        UISpriteWidget icon = Child<UISpriteWidget>(slot, IconChild);
        if (icon != null)
            AtlasHelper.SetSprite(icon, record.Icon);
        UISpriteWidget frame = Child<UISpriteWidget>(slot, FrameChild);
        if (frame != null)
            AtlasHelper.SetSprite(frame, record.SecondIcon);
        string count = WindowText.Number(need);
        if (itemId != Currency && checkOwned)
        {
            int owned = GameUtil.GetOwnedCount(itemId);
            count = WindowText.Number(owned) + Separator + count;
            if (owned < need)
                affordable = false;
        }
        WindowText.SetText(Child<UITextWidget>(slot, CountChild), count);
        LogUtil.Log(ShowLogText + WindowText.Number(record.Id) + ": " + record.Name);
    }

    private static T Child<T>(GameObject slot, string name) where T : Component
    {
        Transform child = slot.transform.Find(name);
        return child != null ? child.GetComponent<T>() : null;
    }

    public void OnExchangeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (exchangeButton != null && !exchangeButton.isEnabled)
            return;
        if (eventsManager != null && entry != null)
            eventsManager.SendAction109516(entry.first, rowIndex);
    }

    public void OnExchangeAllClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventsManager != null && entry != null)
            eventsManager.SendAction109516Tagged(entry.first, rowIndex);
    }
}
