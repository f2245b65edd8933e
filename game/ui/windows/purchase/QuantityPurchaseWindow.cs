using NexilEngine;

// How many of a shop offer to buy (type 156) when every unit bought makes
// the next one dearer: the first unit costs the base price plus a step for
// each unit already bought, and each further unit one step more. The
// purchase is paid in the premium currency; short of it, the window closes
// and offers the recharge.
public class QuantityPurchaseWindow : PurchaseWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window156;
    public const string PurchaseRequest = "ShopQuantityPurchase";
    public const int Currency = PlayerAttributeStore.Premium;

    // Shown only where the price rises.
    public GameObject stepMark;
    public int bought;
    public int basePrice;
    public int priceStep;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The shop's opener hands the offer as [goods record, grade text, units
    // already bought, most that may be bought, base price, price step]; a
    // record of another kind or numbers that do not read leave the window
    // as it is.
    public override void SetShown(object data)
    {
        BasePrototype record = OpenData.Get(data, 0) as BasePrototype;
        int units, most, price, step;
        if (record != null && OpenData.TryInt(data, 2, out units) && OpenData.TryInt(data, 3, out most) &&
            OpenData.TryInt(data, 4, out price) && OpenData.TryInt(data, 5, out step))
            Setup(record.Id, record.Name, OpenData.Text(data, 1), most, units, price, step, record.Icon);
        base.SetShown(data);
    }

    // The second text names the offer's grade; the window does not show it.
    public void Setup(int item, string name, string secondText, int most, int unitsBought, int price, int step,
                      string icon)
    {
        bought = unitsBought;
        basePrice = price;
        priceStep = step;
        SetItem(item, name, icon, most);
        WindowText.SetText(limitLabel, WindowText.Number(most));
        GameUtil.SetActive(stepMark, step != 0);
        ShowCount();
    }

    public static long TotalOf(int price, int step, int unitsBought, int units)
    {
        if (step == 0)
            return (long)price * units;
        long first = price + (long)unitsBought * step;
        if (units == 1)
            return first;
        return units * first + (long)step * units * (units - 1) / 2;
    }

    protected override long Total()
    {
        return TotalOf(basePrice, priceStep, bought, count);
    }

    public override void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Held(Currency) < total)
        {
            CloseWindow();
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        // The opener buys the chosen quantity (the draw manager's logged
        // purchase); the window itself never pays or grants.
        SendPurchase(PurchaseRequest, false);
    }
}
