using System.Collections.Generic;
using NexilEngine;

// One recharge package: its price, the premium currency it buys and the bonus
// on top; a first-purchase package shows its marker until it is bought.
public class RechargePackageCell : MonoBehaviour
{
    public const int PremiumItem = 100054;
    public const int AmountFactor = 10;
    public const string FirstChannel = "channelB";
    public const string SecondChannel = "channelC";
    public const string FirstChannelLog = "Recharge through the second order form";
    public const string SecondChannelLog = "Recharge through the third order form";
    public const string OrderValue = "recharge";

    public GameObject buyButton;
    public UITextWidget priceLabel;
    public UITextWidget amountLabel;
    public UITextWidget bonusLabel;
    public GameObject bonusMarker;
    public FeatureManager491 rechargeManager;
    public ChargePrototype package;

    private void Start()
    {
        rechargeManager = FeatureManager491.Registered;
        if (buyButton != null)
            UIManager.Instance.AddButtonEvent(buyButton, ButtonEvent.Click, OnBuy, null, null);
    }

    public void SetData(ChargePrototype shown)
    {
        package = shown;
        if (package == null)
            return;
        if (buyButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(package.Id), buyButton);
        long amount = (long)package.PayAmount * AmountFactor;
        WindowText.SetText(priceLabel, WindowText.Number(package.PayAmount));
        WindowText.SetText(amountLabel, WindowText.Number(amount));
        FeatureManager491 recharge = FeatureManager491.Registered;
        bool first = package.Special;
        if (first && recharge != null && recharge.stateLoaded && recharge.boughtItems != null &&
            recharge.boughtItems.Contains(package.Id))
            first = false;
        GameUtil.SetActive(bonusMarker, first);
        Dictionary<int, int> rewards = first ? package.FirstRewards : package.SettingS;
        int premium;
        if (rewards == null || !rewards.TryGetValue(PremiumItem, out premium))
            premium = 0;
        WindowText.SetText(bonusLabel, WindowText.Number(premium - amount));
    }

    // The order goes out by the store channel's form; the payment and the
    // currency are the server's to grant.
    public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = rechargeManager ?? FeatureManager491.Registered;
        if (recharge == null || package == null)
            return;
        string channel = GameUtil.GetChannelCode();
        if (channel == FirstChannel)
        {
            LogUtil.Log(FirstChannelLog);
            recharge.CreateOrderB(package.Id, package.PayAmount, OrderValue);
        }
        else if (channel == SecondChannel)
        {
            LogUtil.Log(SecondChannelLog);
            recharge.CreateOrderC(package.Id, package.PayAmount, OrderValue, package);
        }
        else
        {
            recharge.CreateOrder(package.Id, package.PayAmount, OrderValue);
        }
    }
}
