using NexilEngine;

// One timed entry of the challenge: its goods' icon, how many of the same
// entry the list holds, the time left, and its buy button. Buying fights the
// entry's record (it costs stamina); an entry whose time is up is locked for
// good.
public class TimedGoodsCell : MonoBehaviour
{
    public const string CaptionText = "Hidden floor";
    public const int ExpiredRefusedText = 30190;
    public const int StaminaNeeded = 5;
    public const EnumUIType StaminaWindow = EnumUIType.Window149;

    public UITextWidget countLabel;
    public UITextWidget timeLabel;
    public UITextWidget captionLabel;
    public GameObject buyButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public BasePrototype goodsRecord;
    public FeatureManager534Entry source;
    public int count = 1;
    private bool m_Locked;

    public bool locked
    {
        get { return m_Locked; }
        set { m_Locked = value; }
    }

    public void Init(FeatureManager534Entry entry)
    {
        goodsRecord = entry != null ? PrototypeManager.Instance.GetPrototype<BasePrototype>(entry.prototypeId) : null;
        if (goodsRecord != null)
        {
            AtlasHelper.SetSprite(iconSprite, goodsRecord.Icon);
            AtlasHelper.SetSprite(frameSprite, goodsRecord.SecondIcon);
        }
        source = entry;
        count = 1;
        if (captionLabel != null)
            captionLabel.text = CaptionText;
        ShowCount();
        ButtonEvent.OnClick(buyButton, OnBuy);
    }

    public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (locked)
        {
            UIManager.Instance.ShowTip(WindowText.Text(ExpiredRefusedText));
            return;
        }
        int stamina = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstStamina), 0);
        if (stamina < StaminaNeeded)
        {
            UIManager.Instance.OpenWindow(false, StaminaWindow, new object[] { RefillItem.Stamina });
            return;
        }
        FeatureManager534 manager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        if (manager != null && goodsRecord != null)
            manager.BuyTimedGoods(goodsRecord, source);
    }

    public void Increment()
    {
        count++;
        ShowCount();
    }

    public void SetTimeText(string text)
    {
        if (timeLabel != null)
            timeLabel.text = text;
    }

    private void ShowCount()
    {
        if (countLabel != null)
            countLabel.text = WindowText.Number(count);
    }
}
