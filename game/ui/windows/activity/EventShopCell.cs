using NexilEngine;

// One row of the event shop: the goods offered, what it costs, and either
// the buy button or, once taken, the taken marker.
public class EventShopCell : MonoBehaviour
{
    public const string NameClosing = EventWindows.NameClosing;

    public UIWidget frameWidget;
    public GameObject buyButton;
    public GameObject takenMarker;
    public UISpriteWidget goodsIcon;
    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public UISpriteWidget costIcon;
    public UITextWidget costCountLabel;
    public UITextWidget kindLabel;
    public UISpriteWidget frameSprite;
    public FeatureManager446 eventsManager;
    public EventShopWindow shopWindow;
    public EventIntEntry entry;

    public int GoodsId { get { return entry != null ? entry.first : 0; } }
    public int Count { get { return entry != null ? entry.second : 0; } }
    public int CostGoodsId { get { return entry != null ? entry.third : 0; } }
    public int CostCount { get { return entry != null ? entry.fourth : 0; } }

    public void Awake()
    {
        eventsManager = ActivityWindows.Events();
        shopWindow = UIManager.Instance.GetWindow<EventShopWindow>(EventShopWindow.WindowType);
        if (buyButton != null)
            UIManager.Instance.AddButtonEvent(buyButton, 0, OnBuyClick, null, null);
    }

    public void SetData(EventIntEntry shown)
    {
        entry = shown;
        Refresh();
    }

    private void Refresh()
    {
        BasePrototype goods = PrototypeManager.Instance.GetPrototype<BasePrototype>(GoodsId);
        AtlasHelper.SetSprite(goodsIcon, goods != null ? goods.Icon : null);
        WindowText.SetText(countLabel, WindowText.Number(Count));
        WindowText.SetText(nameLabel, goods != null ? WindowText.GradeName(goods.Grade, goods.Name) + NameClosing
                                                    : string.Empty);
        AtlasHelper.SetSprite(frameSprite, goods != null ? goods.SecondIcon : null);
        BasePrototype cost = PrototypeManager.Instance.GetPrototype<BasePrototype>(CostGoodsId);
        AtlasHelper.SetSprite(costIcon, cost != null ? cost.Icon : null);
        WindowText.SetText(costCountLabel, WindowText.Number(CostCount));
        WindowText.SetText(kindLabel, ActivityTexts.GoodsKindText(goods));
        EventEntryList2 shop = eventsManager != null ? eventsManager.entryList2 : null;
        if (shop != null && shop.ids.Contains(GoodsId))
        {
            GameUtil.SetActive(buyButton, false);
            GameUtil.SetActive(takenMarker, true);
        }
    }

    // Goods whose storage is full open the storage's prompt instead.
    public void OnBuyClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        BasePrototype goods = PrototypeManager.Instance.GetPrototype<BasePrototype>(GoodsId);
        if (GoodsHelper.CheckStorageFullFor(shopWindow, goods) || shopWindow == null)
            return;
        shopWindow.SendShopRequest(EventShopAction.Exchange, WindowText.Number(GoodsId));
        shopWindow.KeepScrollPosition();
    }
}
