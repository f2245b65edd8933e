using NexilEngine;

// One draw kind of the recruit hall: what it costs, whether its free draw is
// ready or when it will be, and the draw it starts (entering the draw scene).
public class DrawOptionItem : ListItemBase
{
    public const int TicketItem = BuyHeroWindow.TicketItem;
    public const int NoTicketTip = BuyHeroWindow.NoTicketTip;
    public const int ClickSound = 1031377;
    public const string TicketPrefix = "Tickets: ";
    public const string FreeText = "Free now";
    public const string CountdownSuffix = " until free";
    public const string TicketCostText = "1";
    public const string SingleCostText = "280";
    public const string TenCostText = "2520";
    public const string TenInfoText = "A rare hero guaranteed";
    public const string OptionSpritePrefix = "draw_option_";
    public const string HintSpriteName = "draw_hint";
    public const string TenSpriteA = "draw_ten_plain";
    public const string TenSpriteB = "draw_ten_count";
    public const string TenCountPrefix = "draw_digit_";
    public static readonly string[] KindSprites = { "draw_kind_ticket", "draw_kind_gold", "draw_kind_premium",
                                                    "draw_kind_ten" };

    public GameObject button;
    public UISpriteWidget kindIcon;
    public UISpriteWidget optionIcon;
    public UISpriteWidget costIcon;
    public GameObject freeMark;
    public UITextWidget costLabel;
    public UITextWidget infoLabel;
    public GameObject hintBadge;
    public GameObject tenBadge;
    public UISpriteWidget hintSprite;
    public UISpriteWidget tenSprite;
    public UISpriteWidget tenCountSprite;
    public HeroDrawManager chargeManager;
    public string countdownTextA = string.Empty;
    public string countdownTextB = string.Empty;
    public BuyHeroItemData option;
    public int ticketCount;

    private void Start()
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnDrawClicked, null, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        option = data as BuyHeroItemData;
        chargeManager = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        if (option != null && button != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(option.kind), button);
        Refresh();
    }

    public int Kind
    {
        get { return option != null ? option.kind : 0; }
    }

    public void Refresh()
    {
        if (option == null)
            return;
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        ticketCount = bag != null ? bag.GetPropsCount(TicketItem) : 0;
        SetSprite(optionIcon, OptionSpritePrefix + WindowText.Number(option.kind));
        GameUtil.SetActive(hintBadge, false);
        GameUtil.SetActive(tenBadge, false);
        int kind = option.kind;
        if (kind >= 1 && kind <= KindSprites.Length)
            SetSprite(kindIcon, KindSprites[kind - 1]);
        switch (kind)
        {
            case 1:
                WindowText.SetText(infoLabel, TicketPrefix + WindowText.Number(ticketCount));
                ShowCost(true, TicketCostText);
                PropsPrototype ticket = PrototypeManager.Instance.GetPrototype<PropsPrototype>(TicketItem);
                if (ticket != null)
                    SetSprite(costIcon, ticket.Icon);
                break;
            case 2:
                ShowTier(FirstTimer, FirstFree);
                break;
            case 3:
                ShowTier(SecondTimer, SecondFree);
                if (SecondFree == 1)
                    ShowTenBadge();
                break;
            case 4:
                WindowText.SetText(infoLabel, TenInfoText);
                ShowCost(true, TenCostText);
                SetSprite(costIcon, CurrencySprite(kind));
                break;
        }
    }

    private void ShowTier(int timer, int free)
    {
        if (timer == -1)
        {
            WindowText.SetText(infoLabel, FreeText);
            GameUtil.SetActive(costIcon != null ? costIcon.gameObject : null, false);
            GameUtil.SetActive(freeMark, true);
            GameUtil.SetActive(costLabel != null ? costLabel.gameObject : null, false);
            return;
        }
        WindowText.SetText(infoLabel, RemainingText(timer) + CountdownSuffix);
        ShowCost(true, SingleCostText);
        SetSprite(costIcon, CurrencySprite(option.kind));
        if (free == 0)
        {
            GameUtil.SetActive(hintBadge, true);
            SetSprite(hintSprite, HintSpriteName);
        }
    }

    // The second tier's bonus badge, with the count of draws to it as a digit.
    private void ShowTenBadge()
    {
        GameUtil.SetActive(tenBadge, true);
        int count = chargeManager != null ? chargeManager.thirdValue : 0;
        if (count == 0)
        {
            GameUtil.SetActive(tenCountSprite != null ? tenCountSprite.gameObject : null, false);
            SetSprite(tenSprite, TenSpriteA);
            return;
        }
        SetSprite(tenSprite, TenSpriteB);
        GameUtil.SetActive(tenCountSprite != null ? tenCountSprite.gameObject : null, true);
        SetSprite(tenCountSprite, TenCountPrefix + WindowText.Number(count));
    }

    // The currency a paid draw takes, beside its price: the first tier's
    // single draw costs coins, the second tier's and the ten draw premium.
    // The icon stood unnamed, an empty plate over the price.
    public static string CurrencySprite(int kind)
    {
        return kind == 2 ? KindSprites[1] : KindSprites[2];
    }

    private void ShowCost(bool icon, string cost)
    {
        GameUtil.SetActive(costIcon != null ? costIcon.gameObject : null, icon);
        GameUtil.SetActive(freeMark, false);
        GameUtil.SetActive(costLabel != null ? costLabel.gameObject : null, true);
        WindowText.SetText(costLabel, cost);
    }

    // A running countdown rewrites its text every frame.
    private void Update()
    {
        if (option == null || (option.kind != 2 && option.kind != 3))
            return;
        int timer = option.kind == 2 ? FirstTimer : SecondTimer;
        if (timer == -1)
            return;
        string text = RemainingText(timer);
        if (option.kind == 2)
            countdownTextA = text;
        else
            countdownTextB = text;
        WindowText.SetText(infoLabel, text + CountdownSuffix);
    }

    public void OnDrawClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (Kind)
        {
            case 1:
                if (ticketCount == 0)
                    UIManager.Instance.ShowTip(WindowText.Text(NoTicketTip));
                else
                    Draw(1);
                break;
            case 2:
                Draw(FirstFree == 0 && FirstTimer != -1 ? 8 : 2);
                break;
            case 3:
                Draw(SecondFree == 0 && SecondTimer != -1 ? 9 : 3);
                break;
            case 4:
                Draw(4);
                break;
        }
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(ClickSound);
    }

    // Drawn from the hall: the answer takes the game to the draw scene.
    private void Draw(int buyType)
    {
        if (chargeManager != null)
            chargeManager.Draw(0, buyType);
    }

    private int FirstTimer
    {
        get { return chargeManager != null ? chargeManager.firstTimerId : -1; }
    }

    private int SecondTimer
    {
        get { return chargeManager != null ? chargeManager.secondTimerId : -1; }
    }

    private int FirstFree
    {
        get { return chargeManager != null ? chargeManager.firstValue : 0; }
    }

    private int SecondFree
    {
        get { return chargeManager != null ? chargeManager.secondValue : 0; }
    }

    private string RemainingText(int timer)
    {
        string text = CountDownManager.Instance.GetRemainingText(timer);
        if (option.kind == 2)
            countdownTextA = text ?? string.Empty;
        else
            countdownTextB = text ?? string.Empty;
        return text ?? string.Empty;
    }

    // A record's icon names its atlas before the sprite ("atlas/sprite"):
    // set as a bare name it named no sprite, and the ticket's cost showed
    // no picture.
    private static void SetSprite(UISpriteWidget sprite, string name)
    {
        AtlasHelper.SetSprite(sprite, name);
    }
}
