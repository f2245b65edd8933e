using NexilEngine;

// How many of one item to use (type 124): the opener opens the type, then
// sets the item, its name and the most it allows on the open window. The
// amount starts at 1 and moves by one or ten, never below 1 and never above
// the maximum or 50; confirming posts the item and the amount to the
// opener and closes the window.
public class QuantitySelectWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window124;
    public const int Ceiling = 50;
    public const string ChosenNotification = "QuantityChosen";
    public const string ItemKey = BagKeys.PropsId;
    public const string AmountKey = BagKeys.Count;
    public const string NothingToChooseText = "The quantity window has no amount to offer for item ";

    public GameObject confirmButton;
    public GameObject cancelButton;
    public GameObject closeButton;
    public GameObject plusOneButton;
    public GameObject minusOneButton;
    public GameObject plusTenButton;
    public GameObject minusTenButton;
    public UITextWidget amountLabel;
    public UITextWidget maxLabel;
    public UITextWidget nameLabel;
    public int amount = 1;
    public int maximum;
    public int itemId;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(confirmButton, OnConfirm);
        ButtonEvent.OnClick(cancelButton, OnClose);
        ButtonEvent.OnClick(closeButton, OnClose);
        ButtonEvent.OnStep(plusOneButton, OnStep, 1);
        ButtonEvent.OnStep(minusOneButton, OnStep, -1);
        ButtonEvent.OnStep(plusTenButton, OnStep, 10);
        ButtonEvent.OnStep(minusTenButton, OnStep, -10);
        base.Show();
    }

    public void Set(int item, string name, int most)
    {
        maximum = most;
        itemId = item;
        WindowText.SetText(maxLabel, WindowText.Number(maximum));
        WindowText.SetText(nameLabel, name);
        WindowText.SetText(amountLabel, WindowText.Number(amount));
    }

    public void Increase(int n)
    {
        amount += n;
        if (amount > maximum)
            amount = maximum;
        if (amount > Ceiling)
            amount = Ceiling;
        WindowText.SetText(amountLabel, WindowText.Number(amount));
    }

    public void Decrease(int n)
    {
        amount -= n;
        if (amount <= 0)
            amount = 1;
        WindowText.SetText(amountLabel, WindowText.Number(amount));
    }

    public void OnStep(ButtonScript sender, object value, object arg1, object arg2)
    {
        int step = ButtonEvent.StepOf(arg1);
        if (step > 0)
            Increase(step);
        else if (step < 0)
            Decrease(-step);
    }

    // With nothing to use (a maximum below 1) nothing is posted, as the
    // amount shown then is not one the player has; the window closes either way.
    public void OnConfirm(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (maximum < 1)
        {
            LogUtil.LogWarning(NothingToChooseText + WindowText.Number(itemId));
        }
        else
        {
            Notification chosen = new Notification(ChosenNotification, this, null);
            chosen.SetParam(AmountKey, amount);
            chosen.SetParam(ItemKey, itemId);
            chosen.Post();
        }
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
