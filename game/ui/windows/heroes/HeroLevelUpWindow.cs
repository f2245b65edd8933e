using System.Collections.Generic;
using NexilEngine;

// The hero level-up window (type 14). Mode 0 feeds up to five of the
// player's other heroes (the hero manager's feed selection) to the hero, mode
// 1 pays from the player's experience stock. It previews the level the hero
// would reach with a blinking bar, sends the level-up request and plays the
// effects of the answer. Opened with [the window to go back to, the hero,
// whether to clear the feed selection (true when absent)].
public class HeroLevelUpWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window14;
    public const EnumUIType MaterialWindow = EnumUIType.Window37;
    // The material window's mode that picks material heroes for a hero.
    public const int MaterialWindowMode = 0;
    public const int MaterialSlots = 5;
    public const int FeedKind = 1;
    public const int StockKind = 2;
    public const int SecondStockKind = 3;
    public const int PlayerLevelText = 30191;
    public const int AtPlayerLevelText = 30099;
    public const int NothingToFeedText = 30100;
    public const int StockTooLowText = 20006;
    public const int LevelUpSound = 1031380;
    public const int MaterialEffect = 109414;
    public const int HeroEffect = 109415;
    public const float BlinkStep = 0.05f;
    public const float FirstBlinkStep = 0.01f;
    // A bar shown empty still shows a sliver.
    public const float EmptyRatio = 0.01f;
    public static readonly Vector3 ModelPosition = new Vector3(0f, -60f, -1f);
    public static readonly Vector3 ModelAngles = new Vector3(0f, 180f, 0f);
    // Extra experience a hero still at level 1 needs from the stock, by grade 1 to 6.
    public static readonly int[] GradeBonusTable = { 5, 10, 20, 30, 40, 50 };
    public const string AnswerLogText = "Level-up answer of kind ";
    // The captions of the stock, of what the next level needs and of what
    // the picked heroes bring.
    public const int StockCaptionText = 30413;
    public const int NeededCaptionText = 30414;
    public const int GainCaptionText = 30415;

    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget levelLabel;
    public UISpriteWidget[] starSprites;
    public UISliderControl expBar;
    public UIWidget expBarFill;
    public UIWidget previewBar;
    public GameObject previewLevel;
    public UITextWidget previewLevelLabel;
    // The totals of 100011 to 100014.
    public UITextWidget[] attributeLabels = new UITextWidget[4];
    public UISpriteWidget[] materialIcons = new UISpriteWidget[MaterialSlots];
    public UISpriteWidget[] materialFrames = new UISpriteWidget[MaterialSlots];
    public UITextWidget[] gainLabels = new UITextWidget[2];
    // The stock, then the experience needed beside each of the two stock buttons.
    public UITextWidget[] costLabels = new UITextWidget[3];
    public GameObject[] modePanels = new GameObject[2];
    public Component modelParent;
    public GameObject backButton;
    public GameObject[] modeButtons = new GameObject[2];
    public GameObject autoSelectButton;
    public GameObject pickButton;
    public GameObject feedButton;
    public GameObject stockButton;
    public GameObject secondStockButton;

    public HeroItemData hero;
    public int returnType = -1;
    public EnumHeroLevelUpMode mode = EnumHeroLevelUpMode.FeedHeroes;
    public float blinkValue;
    public float blinkStep = FirstBlinkStep;
    public Vector3 barScale = Vector3.one;
    public Vector3 modelStart = Vector3.zero;
    public int[] gradeBonus = (int[])GradeBonusTable.Clone();
    public bool closing;
    public HeroManager heroManager;

    private readonly List<int> m_Effects = new List<int>();
    private readonly WindowObservers m_Observers = new WindowObservers();
    private string[] m_EmptyIcons;
    private string[] m_EmptyFrames;
    // The empty slots' atlases: a hero's icon switches a slot to the icons'
    // atlas, and an empty slot's sprite is named without one.
    private UIAtlas[] m_EmptyIconAtlases;
    private UIAtlas[] m_EmptyFrameAtlases;
    private GameObject m_Model;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Effects.Clear();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (previewBar != null)
            barScale = previewBar.transform.localScale;
        if (modelParent != null)
            modelStart = modelParent.transform.localPosition;
        m_EmptyIcons = SpriteNames(materialIcons);
        m_EmptyFrames = SpriteNames(materialFrames);
        m_EmptyIconAtlases = Atlases(materialIcons);
        m_EmptyFrameAtlases = Atlases(materialFrames);
        UIManager ui = UIManager.Instance;
        AddClick(ui, backButton, OnBackClicked, null);
        for (int i = 0; i < modeButtons.Length; i++)
            AddClick(ui, modeButtons[i], OnModeClicked, (EnumHeroLevelUpMode)i);
        AddClick(ui, autoSelectButton, OnAutoSelectClicked, null);
        AddClick(ui, pickButton, OnPickClicked, null);
        AddClick(ui, feedButton, OnFeedClicked, null);
        AddClick(ui, stockButton, OnStockClicked, StockKind);
        AddClick(ui, secondStockButton, OnStockClicked, SecondStockKind);
        m_Observers.Add(HeroWindowKeys.LevelUpRequest, OnLevelUpAnswer);
        HeroViews.Show(previewBar, false);
        GameUtil.SetActive(previewLevel, false);
        base.Show();
    }

    public override void SetShown(object data)
    {
        object first = OpenData.Get(data, 0);
        int back;
        if (first is EnumUIType)
            returnType = (int)(EnumUIType)first;
        else if (WindowText.TryInt(first, out back))
            returnType = back;
        HeroItemData shown = OpenData.Get(data, 1) as HeroItemData;
        if (shown != null)
            hero = shown;
        bool clear;
        if (!OpenData.TryBool(data, 2, out clear))
            clear = true;
        if (clear && heroManager != null && heroManager.feedSelection != null)
            heroManager.feedSelection.Clear();
        base.SetShown(data);
    }

    // The redraw selects the current mode.
    protected override void OnShowFinished()
    {
        Redraw();
        PlaceModel();
    }

    public override void Hide()
    {
        closing = true;
        StopEffects();
        m_Observers.RemoveAll();
        base.Hide();
    }

    public override void OnUpdate(float deltaTime)
    {
        if (previewBar != null && previewBar.gameObject.activeSelf)
            Blink();
    }

    // ---- Drawing.

    public void Redraw()
    {
        if (hero == null || hero.prototype == null)
            return;
        nameLabel.text = HeroViews.GradeName(hero);
        if (gradeLabel != null)
            gradeLabel.text = WindowText.Number(hero.prototype.Grade);
        AtlasHelper.SetSprite(iconSprite, hero.prototype.Icon);
        AtlasHelper.SetSprite(frameSprite, hero.prototype.SecondIcon);
        levelLabel.text = WindowText.Number(hero.level);
        HeroViews.ShowStars(starSprites, HeroRecordTraits.StarCount(hero.prototype));
        float levelValue = hero.GetLevelValue();
        if (expBar != null)
            expBar.sliderValue = levelValue > 0f ? hero.GetExpValue() / levelValue : 0f;
        attributeLabels[0].text = HeroViews.Whole(hero.GetValue100011());
        attributeLabels[1].text = HeroViews.Whole(hero.GetValue100012());
        attributeLabels[2].text = HeroViews.Whole(hero.GetValue100013());
        attributeLabels[3].text = HeroViews.Whole(hero.GetValue100014());
        SelectMode(mode);
    }

    public void SelectMode(EnumHeroLevelUpMode selected)
    {
        mode = selected;
        for (int i = 0; i < modePanels.Length; i++)
            GameUtil.SetActive(modePanels[i], i == (int)selected);
        long gain = selected == EnumHeroLevelUpMode.FeedHeroes ? DrawFeedView() : DrawStockView();
        DrawPreview(gain);
    }

    // The first five heroes of the feed selection in the slots; answers what
    // they are worth.
    public long DrawFeedView()
    {
        long gain = 0;
        List<HeroItemData> materials = Materials();
        for (int i = 0; i < MaterialSlots; i++)
        {
            HeroItemData material = i < materials.Count ? materials[i] : null;
            if (material != null)
            {
                SetSprite(materialIcons, i, material.prototype.Icon);
                SetSprite(materialFrames, i, material.prototype.SecondIcon);
            }
            else
            {
                ShowEmpty(materialIcons, m_EmptyIconAtlases, m_EmptyIcons, i);
                ShowEmpty(materialFrames, m_EmptyFrameAtlases, m_EmptyFrames, i);
            }
            if (material != null)
                gain += material.GetExperienceWorth();
        }
        foreach (UITextWidget label in gainLabels)
        {
            if (label != null)
                label.text = WindowText.Number(gain);
        }
        return gain;
    }

    // The stock and the experience the next level needs; answers the latter.
    public long DrawStockView()
    {
        long needed = NeededExperience();
        if (costLabels[0] != null)
            costLabels[0].text = WindowText.Number(Stock());
        for (int i = 1; i < costLabels.Length; i++)
        {
            if (costLabels[i] != null)
                costLabels[i].text = WindowText.Number(needed);
        }
        return needed;
    }

    // To the end of the current level, with the grade's bonus at level 1.
    public long NeededExperience()
    {
        if (hero == null || hero.prototype == null)
            return 0;
        long needed = (long)(hero.GetLevelValue() - hero.GetExpValue());
        if (hero.level == 1)
            needed += GradeBonus(hero.prototype.Grade);
        return needed;
    }

    // A grade outside the table adds nothing.
    public int GradeBonus(int grade)
    {
        return grade >= 1 && grade <= gradeBonus.Length ? gradeBonus[grade - 1] : 0;
    }

    public void DrawPreview(long gain)
    {
        if (hero == null || hero.prototype == null)
            return;
        if (gain <= 0)
        {
            HeroViews.Show(previewBar, false);
            GameUtil.SetActive(previewLevel, false);
            SetBarAlpha(1f);
            return;
        }
        HeroViews.Show(previewBar, true);
        GameUtil.SetActive(previewLevel, true);
        int playerLevel = LevelGate.PlayerLevel();
        float ratio;
        int after;
        bool capped;
        if (HeroViews.IsLead(hero))
        {
            after = LeadPreview(gain, out ratio);
            capped = playerLevel < after;
        }
        else
        {
            // The level the experience reaches and where its bar then
            // stands: a gain past the current level shows the next level's
            // bar, not a full one.
            after = HeroLevelRules.Reach(hero, gain, playerLevel, out ratio, out capped);
        }
        if (ratio > 1f)
            ratio = 1f;
        if (!(ratio > 0f))
            ratio = EmptyRatio;
        if (previewBar != null)
            previewBar.transform.localScale = new Vector3(ratio * barScale.x, barScale.y, barScale.z);
        if (capped)
        {
            previewLevelLabel.text = WindowText.Number(playerLevel);
            UIManager.Instance.ShowTip(WindowText.Text(PlayerLevelText));
        }
        else
        {
            previewLevelLabel.text = WindowText.Number(after);
        }
    }

    // The lead hero's bar is the player's level record's: its preview keeps
    // the grade's table of levels.
    private int LeadPreview(long gain, out float ratio)
    {
        float levelValue = hero.GetLevelValue();
        ratio = levelValue > 0f ? (hero.GetExpValue() + gain) / levelValue : 1f;
        int after = HeroLevelRules.FindLevel(hero.prototype.Grade, hero.exp + gain, hero.level);
        if (mode == EnumHeroLevelUpMode.FeedHeroes || hero.level > 1)
            after--;
        return after;
    }

    // The preview fades in and out, the bar under it the other way.
    public void Blink()
    {
        blinkValue += blinkStep;
        if (blinkValue >= 1f)
        {
            blinkStep = -BlinkStep;
            SetBarAlpha(0f);
            GameUtil.SetActive(previewLevel, true);
        }
        else if (blinkValue <= 0f)
        {
            blinkStep = BlinkStep;
            SetBarAlpha(1f);
            GameUtil.SetActive(previewLevel, false);
        }
        if (previewLevelLabel != null)
            previewLevelLabel.SetAlpha(blinkValue);
        if (previewBar != null)
            previewBar.SetAlpha(blinkValue);
    }

    public void PlaceModel()
    {
        if (m_Model != null)
            Destroy(m_Model);
        m_Model = null;
        if (hero == null || modelParent == null)
            return;
        m_Model = HeroViews.AddModel(modelParent.gameObject, hero.prototype, HeroRecordTraits.ModelScale(hero.prototype));
        if (m_Model != null)
        {
            m_Model.transform.localPosition = ModelPosition;
            m_Model.transform.localRotation = Quaternion.Euler(ModelAngles);
        }
    }

    // ---- The buttons.

    public void OnModeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is EnumHeroLevelUpMode)
            SelectMode((EnumHeroLevelUpMode)arg1);
    }

    public void OnFeedClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!BelowPlayerLevel())
            return;
        if (heroManager == null || heroManager.feedSelection == null || heroManager.feedSelection.Count == 0)
        {
            UIManager.Instance.ShowMessageBox(WindowText.Text(NothingToFeedText));
            return;
        }
        SendLevelUp(FeedKind);
    }

    public void OnStockClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!BelowPlayerLevel())
            return;
        if (Stock() < NeededExperience())
        {
            UIManager.Instance.ShowTip(WindowText.Text(StockTooLowText));
            return;
        }
        SendLevelUp(arg1 is int ? (int)arg1 : StockKind);
    }

    public void OnAutoSelectClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero == null || heroManager == null)
            return;
        List<long> selection = heroManager.feedSelection;
        selection.Clear();
        List<HeroItemData> candidates = heroManager.GetMaterialHeroes(hero.id);
        for (int i = 0; i < candidates.Count && i < MaterialSlots; i++)
            selection.Add(candidates[i].id);
        if (mode == EnumHeroLevelUpMode.FeedHeroes)
            SelectMode(mode);
        else
            DrawFeedView();
        GuideNotice.Post(this, EnumGuideEvent.MaterialsAutoPicked);
    }

    public void OnPickClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero != null)
            UIManager.Instance.OpenWindow(false, MaterialWindow, new object[] { MaterialWindowMode, hero });
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == (int)HeroListWindowBase.WindowType)
            UIManager.Instance.OpenWindow(true, HeroListWindowBase.WindowType, null);
        else if (returnType == (int)Window860.WindowType)
            UIManager.Instance.OpenWindow(true, EnumUIType.Window9, new object[] { false });
    }

    // The selection goes as a copy: the request is read on the worker
    // thread, and the retry store may send it again after the list changed.
    public void SendLevelUp(int kind)
    {
        Notification request = new Notification(HeroWindowKeys.LevelUpRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(HeroWindowKeys.HeroIdKey, hero.id);
        request.SetParam(HeroWindowKeys.LevelUpKindKey, kind);
        request.SetParam(HeroWindowKeys.LevelUpModeKey, kind);
        if (kind == FeedKind)
            request.SetParam(HeroWindowKeys.FeedListKey, new List<long>(heroManager.feedSelection));
        request.SendWithRetry(true, true, null);
        GuideNotice.Post(this, EnumGuideEvent.LevelUpRequested);
    }

    // ---- The answer.

    // The fed heroes are gone (the server's push removes them): the
    // selection that named them is emptied.
    public void OnLevelUpAnswer(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        object kindValue = null;
        if (data != null)
            data.TryGetValue(HeroWindowKeys.LevelUpKindKey, out kindValue);
        int kind = WindowText.IntOr(kindValue, -1);
        LogUtil.Log(AnswerLogText + WindowText.Number(kind));
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(LevelUpSound);
        int filled = 0;
        if (heroManager != null && hero != null)
        {
            filled = Materials().Count;
            if (kind == FeedKind)
                heroManager.feedSelection.Clear();
            heroManager.ApplyHeroResponse(data);
            HeroItemData updated = heroManager.GetHero(hero.id);
            if (updated != null)
                hero = updated;
        }
        Redraw();
        if (closing)
            return;
        if (kind == FeedKind)
        {
            for (int i = 0; i < filled && i < materialIcons.Length; i++)
                PlayEffect(MaterialEffect, materialIcons[i]);
        }
        if (kind == FeedKind || kind == StockKind || kind == SecondStockKind)
            PlayEffect(HeroEffect, iconSprite);
    }

    private void PlayEffect(int effect, Component target)
    {
        if (target != null)
            m_Effects.Add(EffectManager.Instance.PlayEffectOn(effect, target.gameObject, null));
    }

    public void StopEffects()
    {
        foreach (int handle in m_Effects)
            EffectManager.Instance.StopEffect(handle);
        m_Effects.Clear();
    }

    // ---- Helpers.

    private bool BelowPlayerLevel()
    {
        if (hero != null && hero.level < LevelGate.PlayerLevel())
            return true;
        UIManager.Instance.ShowTip(WindowText.Text(AtPlayerLevelText));
        return false;
    }

    // A stock that is no number counts as none.
    private static long Stock()
    {
        long stock;
        return WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FifthCurrency), out stock)
                   ? stock
                   : 0;
    }

    // The selection's heroes that still exist, at most five.
    private List<HeroItemData> Materials()
    {
        List<HeroItemData> materials = new List<HeroItemData>();
        if (heroManager == null || heroManager.feedSelection == null)
            return materials;
        foreach (long id in heroManager.feedSelection)
        {
            HeroItemData material = heroManager.GetHero(id);
            if (material != null && material.prototype != null)
                materials.Add(material);
            if (materials.Count == MaterialSlots)
                break;
        }
        return materials;
    }

    private void SetBarAlpha(float alpha)
    {
        if (expBarFill != null)
            expBarFill.SetAlpha(alpha);
    }

    private static string[] SpriteNames(UISpriteWidget[] sprites)
    {
        string[] names = new string[sprites.Length];
        for (int i = 0; i < sprites.Length; i++)
            names[i] = sprites[i] != null ? sprites[i].spriteName : null;
        return names;
    }

    private static UIAtlas[] Atlases(UISpriteWidget[] sprites)
    {
        UIAtlas[] atlases = new UIAtlas[sprites.Length];
        for (int i = 0; i < sprites.Length; i++)
            atlases[i] = sprites[i] != null ? sprites[i].atlas : null;
        return atlases;
    }

    private static void ShowEmpty(UISpriteWidget[] sprites, UIAtlas[] atlases, string[] names, int index)
    {
        if (index >= sprites.Length || sprites[index] == null)
            return;
        if (atlases != null && index < atlases.Length && atlases[index] != null)
            sprites[index].atlas = atlases[index];
        AtlasHelper.SetSprite(sprites[index], Name(names, index));
    }

    private static string Name(string[] names, int index)
    {
        return names != null && index < names.Length ? names[index] : null;
    }

    private static void SetSprite(UISpriteWidget[] sprites, int index, string name)
    {
        if (index < sprites.Length)
            AtlasHelper.SetSprite(sprites[index], name);
    }

    private static void AddClick(UIManager ui, GameObject button, ButtonHandler handler, object arg)
    {
        if (button != null)
            ui.AddButtonEvent(button, ButtonEvent.Click, handler, arg, null);
    }
}
