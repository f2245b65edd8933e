using NexilEngine;

// How many of an item to buy at a fixed price (type 185), in the currency
// the opener names (the premium one unless it says otherwise). Short of
// the premium currency the recharge is offered; short of the fourth, a tip
// says so; the other currencies are checked by the server alone. The
// choice is posted to the opener (the arena shop), which exchanges it.
public class QuickPurchaseWindow : PurchaseWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window185;
    public const string PurchaseRequest = "ShopQuickPurchase";
    public const int ShortOfFourthText = 30064;

    public int unitPrice;
    public int currency = PlayerAttributeStore.Premium;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public void Setup(int item, string name, string limitText, int most, int price, string icon, int currencyId)
    {
        unitPrice = price;
        currency = currencyId;
        SetItem(item, name, icon, most);
        WindowText.SetText(limitLabel, limitText);
        ShowCount();
    }

    protected override long Total()
    {
        return (long)unitPrice * count;
    }

    public override void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (currency)
        {
            case PlayerAttributeStore.Premium:
                if (Held(currency) < total)
                {
                    FeatureManager491.ShowRechargeConfirmation();
                    return;
                }
                break;
            case PlayerAttributeStore.FourthCurrency:
                if (Held(currency) < total)
                {
                    UIManager.Instance.ShowTip(WindowText.Text(ShortOfFourthText));
                    return;
                }
                break;
        }
        SendPurchase(PurchaseRequest, false);
    }
}
