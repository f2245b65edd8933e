using System.Collections.Generic;
using NexilEngine;

// The hero selection row: one hero with a tick box, in the lists where the
// player ticks heroes to sell (mode 0, window 36), to salvage (modes 1 and 2,
// window 60: five heroes at most, or one) or to feed to a hero (mode 3,
// window 37: five at most). Ticking adds the hero's id to the mode's
// selection list of the hero manager, unticking removes it, and the window
// of the mode is told after every change.
public class Cell862 : ListItemBase
{
    public const string PrefabPath = "UI/Cells/Cell862";
    public const int SellMode = 0;
    public const int SalvageMode = 1;
    public const int SingleSalvageMode = 2;
    public const int FeedMode = 3;
    public const int FiveLimitText = 30133;
    public const int OneLimitText = 30134;
    public const string TickLogText = "Hero ticked: ";

    public HeroManager heroManager;
    public HeroItemData hero;
    public GameObject rowButton;
    public UISpriteWidget secondSprite;
    public UISpriteWidget iconSprite;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget valueLabel;
    public UIWidget currencyGroup;
    public UITextWidget rankLabel;
    public UITextWidget stageLabel;
    public UIWidget materialGroup;
    public UIToggleBox tickBox;
    public UISpriteWidget[] starSprites;
    public UISpriteWidget kindSprite;
    public int mode;

    protected virtual void Start()
    {
        Manager();
        if (rowButton != null)
            UIManager.Instance.AddButtonEvent(rowButton, ButtonEvent.Click, OnRowClicked, null, null);
        if (tickBox != null)
            tickBox.stateChanged = OnTickChanged;
    }

    // ---- What the owners call.

    public void SetData(HeroItemData shown, int rowMode)
    {
        base.SetData(shown);
        hero = shown;
        mode = rowMode;
        if (hero == null || hero.prototype == null)
            return;
        HeroPrototype record = hero.prototype;
        AtlasHelper.SetSprite(secondSprite, record.SecondIcon);
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        levelLabel.text = WindowText.Number(hero.level);
        nameLabel.text = HeroViews.GradeName(record, false);
        rankLabel.text = WindowText.Number(HeroRecordTraits.RankValue(record));
        stageLabel.text = hero.advance >= 1 ? WindowText.Number(hero.advance) : string.Empty;
        for (int i = record.Grade; starSprites != null && i < starSprites.Length; i++)
            HeroViews.Show(starSprites[i], false);
        bool lead = HeroViews.IsLead(hero);
        HeroViews.Show(kindSprite, !lead);
        if (!lead)
            AtlasHelper.SetSprite(kindSprite, HeroRecordTraits.KindSprite(record));
        HeroViews.Show(currencyGroup, false);
        HeroViews.Show(materialGroup, false);
        List<long> selection = Selection();
        if (selection != null && selection.Contains(hero.id))
            SetChecked();
        else
            SetUnchecked();
        switch (mode)
        {
            case SellMode:
                HeroViews.Show(currencyGroup, true);
                int price;
                if (LastPrice(HeroRecordTraits.SalePrices(record), out price))
                    valueLabel.text = WindowText.Number(price);
                break;
            case SalvageMode:
            case SingleSalvageMode:
                valueLabel.text = string.Empty;
                break;
            case FeedMode:
                valueLabel.text = WindowText.Number(hero.GetExperienceWorth());
                HeroViews.Show(materialGroup, true);
                break;
        }
    }

    public void SetChecked()
    {
        if (tickBox != null)
            tickBox.isChecked = true;
    }

    public void SetUnchecked()
    {
        if (tickBox != null)
            tickBox.isChecked = false;
    }

    // Ticks the row when its hero is of the grade.
    public bool SelectIfGrade(int grade, out long heroId)
    {
        heroId = 0;
        if (hero == null || hero.prototype == null || hero.prototype.Grade != grade)
            return false;
        heroId = hero.id;
        SetChecked();
        return true;
    }

    // ---- The tick.

    // The box's own handler runs on the change; the second run finds the
    // list matching the box and changes nothing.
    public void OnRowClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (tickBox == null)
            return;
        tickBox.isChecked = !tickBox.isChecked;
        OnTickChanged(tickBox.isChecked);
    }

    public void OnTickChanged(bool ticked)
    {
        LogUtil.Log(TickLogText + ticked);
        List<long> selection = Selection();
        if (selection == null || hero == null)
            return;
        if (ticked)
        {
            int limit = Limit(mode);
            if (limit > 0 && selection.Count >= limit && !selection.Contains(hero.id))
            {
                UIManager.Instance.ShowMessageBox(WindowText.Text(limit == 1 ? OneLimitText : FiveLimitText));
                SetUnchecked();
                return;
            }
            if (!selection.Contains(hero.id))
                selection.Add(hero.id);
        }
        else
        {
            selection.Remove(hero.id);
        }
        TellWindow(selection.Count);
    }

    // 0: no limit.
    public static int Limit(int rowMode)
    {
        switch (rowMode)
        {
            case SalvageMode:
            case FeedMode:
                return 5;
            case SingleSalvageMode:
                return 1;
            default:
                return 0;
        }
    }

    public static EnumUIType WindowOf(int rowMode)
    {
        switch (rowMode)
        {
            case SellMode: return EnumUIType.Window36;
            case FeedMode: return EnumUIType.Window37;
            default: return EnumUIType.Window60;
        }
    }

    private void TellWindow(int count)
    {
        SelectionSummaries.Tell(WindowOf(mode), count, Limit(mode));
    }

    private List<long> Selection()
    {
        HeroManager manager = Manager();
        if (manager == null)
            return null;
        switch (mode)
        {
            case SellMode: return manager.sellSelection;
            case SalvageMode:
            case SingleSalvageMode: return manager.salvageSelection;
            case FeedMode: return manager.feedSelection;
            default: return null;
        }
    }

    private HeroManager Manager()
    {
        if (heroManager == null)
            heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        return heroManager;
    }

    // The last entry under the coins key wins.
    private static bool LastPrice(Dictionary<int, int> prices, out int price)
    {
        price = 0;
        bool found = false;
        foreach (KeyValuePair<int, int> entry in prices)
        {
            if (entry.Key == PlayerAttributeStore.Coins)
            {
                price = entry.Value;
                found = true;
            }
        }
        return found;
    }
}
