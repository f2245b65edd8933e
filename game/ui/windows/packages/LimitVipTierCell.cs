using System.Collections.Generic;
using NexilEngine;

// One tier row of the VIP package window: the VIP level's picture, the two
// prices (a fixed text for a tier without a price), the buy button or the
// bought mark, and a row of the tier's goods 50 apart that the finger drags
// sideways. Let go, the row springs back to its start, or, after a drag to
// the left along a row of more than three goods, to where its last three are
// in view.
public class LimitVipTierCell : MonoBehaviour
{
    public const string GoodsPath = "Prefabs/Packages/LimitVipGoodsItem";
    public const string VipSpritePrefix = "limitvip_level_";
    public const string NoPriceText = "--";
    public const string TagSeparator = "_";
    public const string BuyLogText = "VIP package tier chosen to buy: ";
    public const float GoodsStartX = -60f;
    public const float GoodsStep = 50f;
    public const float GoodsY = 3f;
    public const int GoodsInView = 3;
    public const float SpringDuration = 1f;

    public GameObject buyButton;
    public UISpriteWidget vipSprite;
    public UITextWidget priceLabel;
    public UITextWidget listPriceLabel;
    public GameObject boughtMark;
    public GameObject goodsPanel;
    public GameObject goodsPrefab;
    public LimitLevelsVipRewardManager packageManager;
    public LimitVipTier tier;
    public bool swipedLeft;
    public int goodsCount;

    public LimitVipTier Tier
    {
        get { return tier; }
    }

    // The goods template is wanted before the first row is drawn, which
    // happens before the start message.
    private void Awake()
    {
        if (goodsPrefab == null)
            goodsPrefab = ResourceLoader.Instance.Load(GoodsPath) as GameObject;
        ButtonEvent.OnClick(buyButton, OnBuyClicked);
    }

    public void SetData(LimitVipTier shown)
    {
        tier = shown;
        Redraw();
    }

    public void Redraw()
    {
        if (tier == null)
            return;
        UIManager.Instance.SetButtonTag(WindowText.Number(tier.record != null ? tier.record.Id : 0) + TagSeparator +
                                        WindowText.Number(tier.vipLevel), buyButton);
        packageManager = ManagerRegistry.Instance.GetManager<LimitLevelsVipRewardManager>();
        goodsCount = tier.goods != null ? tier.goods.Count : 0;
        AtlasHelper.SetSprite(vipSprite, VipSpritePrefix + WindowText.Number(tier.vipLevel));
        bool priced = tier.price != null && tier.price.ContainsKey(OfferRecordTraits.PriceKey);
        WindowText.SetText(priceLabel, priced ? LimitPackageText.PriceText(tier.price, NoPriceText) : NoPriceText);
        WindowText.SetText(listPriceLabel, priced ? LimitPackageText.PriceText(tier.listPrice, NoPriceText) : NoPriceText);
        List<int> bought = packageManager != null ? packageManager.GetPurchase(tier.packageId) : null;
        if (bought == null || bought.Contains(tier.vipLevel))
        {
            GameUtil.SetActive(buyButton, false);
            GameUtil.SetActive(boughtMark, true);
        }
        BuildGoods();
    }

    public void BuildGoods()
    {
        if (goodsPanel == null)
            return;
        WindowList.DestroyCells<LimitVipGoodsItem>(goodsPanel);
        if (goodsPrefab == null || tier.goods == null)
            return;
        float x = GoodsStartX;
        foreach (GoodsBean goods in OfferRecordTraits.GoodsOf(tier.goods))
        {
            GameObject copy = UITools.AddChild(goodsPanel, goodsPrefab);
            LimitVipGoodsItem item = copy != null ? copy.GetComponent<LimitVipGoodsItem>() : null;
            if (item == null)
                continue;
            item.SetData(goods);
            copy.transform.localPosition = new Vector3(x, GoodsY, 0f);
            x += GoodsStep;
        }
    }

    public void OnBuyClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (tier == null)
            return;
        LogUtil.Log(BuyLogText + WindowText.Number(tier.vipLevel));
        LimitVipPackageWindow window = UIManager.Instance.GetWindow<LimitVipPackageWindow>(LimitVipPackageWindow.WindowType);
        if (window != null)
            window.Buy(tier.vipLevel, tier.PremiumPrice);
    }

    // The finger's movement in screen units, times the game's drag factor.
    // Steps of one unit or less either way neither move the row nor change
    // the direction it remembers.
    public void OnDrag(Vector2 delta)
    {
        if (goodsPanel == null)
            return;
        float d = delta.x * CarouselAccess.DragScale();
        if (d > 1f)
            swipedLeft = false;
        else if (d < -1f)
            swipedLeft = true;
        else
            return;
        Transform moved = goodsPanel.transform;
        Vector3 at = moved.localPosition;
        moved.localPosition = new Vector3(at.x + d, at.y, at.z);
    }

    public void OnPress(bool pressed)
    {
        if (goodsPanel == null)
            return;
        if (pressed)
        {
            Tweener.Stop(goodsPanel);
            return;
        }
        float x = goodsPanel.transform.localPosition.x;
        if (x >= 0f || goodsCount <= GoodsInView)
            SpringTo(Vector3.zero);
        else if (GoodsStep * goodsCount >= x && swipedLeft)
            SpringTo(new Vector3(-(goodsCount - GoodsInView) * GoodsStep, 0f, 0f));
    }

    private void SpringTo(Vector3 target)
    {
        Tweener.MoveTo(goodsPanel, Tweener.MakeArgs(Tweener.Key.Position, target, Tweener.Key.Local, true,
                                                    Tweener.Key.Delay, 0, Tweener.Key.Duration, SpringDuration));
    }
}
