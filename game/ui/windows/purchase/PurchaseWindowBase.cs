using NexilEngine;

// What the two purchase quantity windows share: the count between 1 and
// the most the opener allows, moved by one or ten, the total it costs, the
// item's name, icon and limit, and the buy and close buttons. A maximum of
// Unlimited shows the unlimited mark in place of the limit's. Totals are
// 64-bit: a large count of a dear item does not wrap.
public abstract class PurchaseWindowBase : BaseWindow
{
    public const int Unlimited = 99999;
    public const string CountKey = PurchaseRequestKeys.Count;
    public const string ItemKey = PurchaseRequestKeys.Item;

    public GameObject buyButton;
    public GameObject closeButton;
    public GameObject secondCloseButton;
    public GameObject plusOneButton;
    public GameObject minusOneButton;
    public GameObject plusTenButton;
    public GameObject minusTenButton;
    public UITextWidget countLabel;
    public GameObject limitedMark;
    public GameObject unlimitedMark;
    public UISpriteWidget iconSprite;
    public UITextWidget limitLabel;
    public UITextWidget nameLabel;
    public UITextWidget totalLabel;
    public int count = 1;
    public int maximum;
    public long total;
    public int itemId;

    public override void Show()
    {
        ButtonEvent.OnClick(buyButton, OnBuy);
        ButtonEvent.OnClick(closeButton, OnClose);
        ButtonEvent.OnClick(secondCloseButton, OnClose);
        ButtonEvent.OnStep(plusOneButton, OnStep, 1);
        ButtonEvent.OnStep(minusOneButton, OnStep, -1);
        ButtonEvent.OnStep(plusTenButton, OnStep, 10);
        ButtonEvent.OnStep(minusTenButton, OnStep, -10);
        base.Show();
    }

    // The item, its name, icon and the most that may be bought.
    protected void SetItem(int item, string name, string icon, int most)
    {
        itemId = item;
        maximum = most;
        WindowText.SetText(nameLabel, name);
        AtlasHelper.SetSprite(iconSprite, icon);
        bool unlimited = most == Unlimited;
        GameUtil.SetActive(unlimitedMark, unlimited);
        GameUtil.SetActive(limitedMark, !unlimited);
    }

    public void OnStep(ButtonScript sender, object value, object arg1, object arg2)
    {
        int step = ButtonEvent.StepOf(arg1);
        ChangeCount(step);
    }

    // The count after a step, held between 1 and the maximum.
    public void ChangeCount(int step)
    {
        long moved = (long)count + step;
        if (moved > maximum)
            moved = maximum;
        if (moved < 1)
            moved = 1;
        count = (int)moved;
        ShowCount();
    }

    protected void ShowCount()
    {
        WindowText.SetText(countLabel, WindowText.Number(count));
        total = Total();
        WindowText.SetText(totalLabel, WindowText.Number(total));
    }

    protected abstract long Total();

    public abstract void OnBuy(ButtonScript sender, object value, object arg1, object arg2);

    // The held amount of a currency; one that is no number holds nothing.
    protected static long Held(int attribute)
    {
        long held;
        return WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(attribute), out held) ? held : 0L;
    }

    // Routed: to the server. Otherwise the choice goes to the window that
    // opened this one, which sends its own request with it.
    protected void SendPurchase(string command, bool routed)
    {
        Notification request = new Notification(command, this, null);
        request.SetParam(CountKey, count);
        request.SetParam(ItemKey, itemId);
        request.Send(routed);
        CloseWindow();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseWindow();
    }

    protected void CloseWindow()
    {
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
    }
}
