using NexilEngine;

// A row of the lineup hero picker: the hero's level in digit sprites, its
// advance, grade-coloured name, rank, kind and corner sprites, portrait,
// frame and stars, with a detail button and a select button.
public class LineupHeroCell : ListItemBase
{
    public const string StagePrefix = "+";

    public GameObject detailButton;
    public GameObject selectButton;
    public UITextWidget stageLabel;
    public UITextWidget nameLabel;
    public UITextWidget rankLabel;
    public UISpriteWidget kindSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget secondSprite;
    public UISpriteWidget[] starSprites;
    public UISpriteWidget[] levelDigits = new UISpriteWidget[3];
    public UISpriteWidget thirdSprite;
    public HeroItemData hero;
    public int slotIndex;

    protected virtual void Start()
    {
        UIManager ui = UIManager.Instance;
        if (detailButton != null)
            ui.AddButtonEvent(detailButton, ButtonEvent.Click, OnDetailClicked, null, null);
        if (selectButton != null)
            ui.AddButtonEvent(selectButton, ButtonEvent.Click, OnSelectClicked, null, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        hero = data as HeroItemData;
        if (hero == null || hero.prototype == null)
            return;
        HeroPrototype record = hero.prototype;
        HeroViews.ShowDigits(levelDigits, hero.level);
        stageLabel.text = hero.advance != 0 ? StagePrefix + WindowText.Number(hero.advance) : string.Empty;
        nameLabel.text = HeroViews.GradeName(record, false);
        rankLabel.text = WindowText.Number(HeroRecordTraits.RankValue(record));
        bool lead = HeroViews.IsLead(hero);
        HeroViews.Show(thirdSprite, !lead);
        HeroViews.Show(kindSprite, !lead);
        if (!lead)
        {
            AtlasHelper.SetSprite(thirdSprite, HeroRecordTraits.ThirdSprite(record));
            AtlasHelper.SetSprite(kindSprite, HeroRecordTraits.KindSprite(record));
        }
        AtlasHelper.SetSprite(secondSprite, record.SecondIcon);
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        HeroViews.ShowStars(starSprites, record.Grade);
    }

    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero == null)
            return;
        UIManager.Instance.OpenWindow(true, Window860.WindowType, null);
        Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
        if (detail != null)
            detail.Open(hero, (int)LineupHeroPickerBase.WindowType, Window860.OwnedMode, slotIndex);
    }

    public void OnSelectClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero == null)
            return;
        LogUtil.Log(LineupHeroPickerBase.RequestLogText + WindowText.Number(hero.id));
        LineupHeroPickerBase picker =
            UIManager.Instance.GetWindow<LineupHeroPickerBase>(LineupHeroPickerBase.WindowType);
        if (picker != null)
            picker.RequestSetHero(hero.id);
    }
}
