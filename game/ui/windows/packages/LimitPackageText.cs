using System.Collections.Generic;

// What the level-package windows share: the open data's package id, the
// checks before a purchase, the purchase request and the goods received.
public static class LimitPackageText
{
    public const int VipTooLowTip = 30157;
    public const string NoPackageTip = "This package is no longer on offer.";
    public const string BadIdText = "A level-package window was opened with an id that is no number: ";

    public static int Id(object value)
    {
        int id;
        if (WindowText.TryInt(value, out id))
            return id;
        LogUtil.LogWarning(BadIdText + value);
        return 0;
    }

    // The player's attribute as a number; one not known yet (or not a
    // number) reads as 0.
    public static int Attribute(int id)
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(id), 0);
    }

    // The checks of a purchase in their order; true when the request may go.
    public static bool MayBuy(bool hasPackage, int vipLevel, int price)
    {
        if (!hasPackage)
        {
            UIManager.Instance.ShowTip(NoPackageTip);
            return false;
        }
        if (Attribute(PlayerAttributeStore.VipLevel) < vipLevel)
        {
            UIManager.Instance.ShowTip(WindowText.Text(VipTooLowTip));
            return false;
        }
        if (Attribute(PlayerAttributeStore.Premium) < price)
        {
            FeatureManager491.ShowRechargeConfirmation();
            return false;
        }
        return true;
    }

    // The purchase; a VIP tier adds its level as the tier and as the value
    // the answer brings back.
    public static void SendBuy(object sender, int packageId, int price, int tier, bool vip)
    {
        Notification request = new Notification(OfferKeys.BuyRequest, sender, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(OfferKeys.PackageParam, packageId);
        request.SetParam(OfferKeys.PriceParam, price);
        if (vip)
        {
            request.SetParam(OfferKeys.TierParam, tier);
            request.SetParam(Notification.ContextKey, tier);
        }
        request.SendWithRetry(true, true, null);
    }

    public static string PriceText(Dictionary<int, int> prices, string fallback)
    {
        int price;
        return OfferRecordTraits.TryPremium(prices, out price) ? WindowText.Number(price) : fallback;
    }

    // The goods received, as the goods window shows them; no window for none.
    public static void ShowReceived(List<GoodsBean> goods)
    {
        if (goods != null && goods.Count > 0)
            UIManager.Instance.OpenWindow(false, EnumUIType.Window116, new object[] { new List<GoodsBean>(goods) });
    }

    public static Dictionary<string, object> Data(Notification answer)
    {
        return answer != null ? answer.Data as Dictionary<string, object> : null;
    }
}
