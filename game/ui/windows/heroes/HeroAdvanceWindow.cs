using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The hero advance window (type 13): the hero's values now beside its values
// after the next advance, the currency cost and the materials with what the
// player owns of each, and the hero's model. Its advance button checks the
// level and the materials and sends the advance; the answer plays a short
// celebration, draws the advanced hero and opens the result window (152).
// Openers open it by type, then call SetHero.
public class HeroAdvanceWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window13;
    public const string SlotPrefabPath = ItemSlotView.PrefabPath;
    public const int MaterialsMissingText = 30097;
    public const int LastStageText = 30135;
    public const int LevelTooLowText = 30136;
    public const int LeadLevelTooLowText = 30137;
    public const int AdvanceSound = 1031372;
    public const int FirstEffect = 109413;
    public const int SecondEffect = 109425;
    public const float CelebrationStep = 0.5f;
    public const string LastStageCostText = "MAX";
    public const string MissingOpening = "[ff4040]";
    public const string CountSeparator = "/";
    public const string MissingClosing = "[-]";
    public const float FirstSlotX = -70f;
    public const float SlotStep = 50f;
    public const float ModelScaleFactor = 0.5f;
    public static readonly Vector3 LeftModelPosition = new Vector3(-80f, 75f, -1f);
    public static readonly Vector3 RightModelPosition = new Vector3(80f, 75f, -1f);
    public const string RequestLogText = "Advance request for hero ";
    // The captions of the two columns' rows below the names (the values'
    // names are the attributes' own texts), and of the cost.
    public const int AdvanceCaptionText = 30409;
    public const int RankCaptionText = 30410;
    public const int LevelCaptionText = 30411;
    public const int GoldCaptionText = 30412;
    public static readonly int[] RowCaptionTexts =
    {
        AdvanceCaptionText, RankCaptionText, LevelCaptionText, HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack,
        HeroStatsAtLevel.Defence0, HeroStatsAtLevel.Defence1,
    };

    public HeroItemData hero;
    public HeroItemData oldHero;
    public UIWidget nextStagePart;
    public GameObject backButton1;
    public GameObject backButton2;
    public UIButtonTint advanceButton;
    public UITextWidget[] nameLabels = new UITextWidget[2];
    public UITextWidget[] stageLabels = new UITextWidget[2];
    public UITextWidget[] rankLabels = new UITextWidget[2];
    public UITextWidget[] levelLabels = new UITextWidget[2];
    public UITextWidget[] attr100011Labels = new UITextWidget[2];
    public UITextWidget[] attr100012Labels = new UITextWidget[2];
    public UITextWidget[] attr100013Labels = new UITextWidget[2];
    public UITextWidget[] attr100014Labels = new UITextWidget[2];
    public UITextWidget costLabel;
    public UIWidgetPanel materialPanel;
    public GameObject materialSlotPrefab;
    public HeroManager heroManager;
    public BagManager bagManager;
    public HeroAdvanceRecord advanceRecord;
    public GameObject leftModel;
    public GameObject rightModel;
    public List<int> effectHandles;
    public HeroStatSnapshot before;
    public HeroStatSnapshot after;
    public int originWindow = -1;
    public bool isLastStage;
    public bool materialsEnough = true;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        effectHandles = new List<int>();
        materialSlotPrefab = ResourceLoader.Instance.Load(SlotPrefabPath) as GameObject;
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        UIManager ui = UIManager.Instance;
        if (backButton1 != null)
            ui.AddButtonEvent(backButton1, ButtonEvent.Click, OnBackClicked, null, null);
        if (backButton2 != null)
            ui.AddButtonEvent(backButton2, ButtonEvent.Click, OnBackClicked, null, null);
        if (advanceButton != null)
            ui.AddButtonEvent(advanceButton.gameObject, ButtonEvent.Click, OnAdvanceClicked, null, null);
        m_Observers.Add(HeroWindowKeys.AdvanceRequest, OnAdvanceResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        DestroyModels();
        StopEffects();
        base.Hide();
    }

    // ---- The entry point.

    public void SetHero(HeroItemData shown, int origin)
    {
        hero = shown;
        originWindow = origin;
        if (hero == null || hero.prototype == null)
            return;
        int recordId = HeroRecordTraits.AdvanceRecordId(hero.prototype);
        HeroAdvanceRecord record = recordId != 0
            ? PrototypeManager.Instance.GetPrototype<HeroAdvanceRecord>(recordId)
            : null;
        isLastStage = record == null;
        if (record != null)
            advanceRecord = record;
        DrawInfo();
        if (advanceButton != null)
            advanceButton.isEnabled = true;
        ShowModels();
    }

    // ---- Drawing.

    public void DrawInfo()
    {
        HeroPrototype record = hero.prototype;
        string name = HeroViews.GradeName(hero);
        nameLabels[0].text = name;
        stageLabels[0].text = WindowText.Number(hero.advance);
        rankLabels[0].text = WindowText.Number(HeroRecordTraits.RankValue(record));
        levelLabels[0].text = WindowText.Number(hero.level);
        attr100011Labels[0].text = HeroViews.Whole(hero.GetValue100011());
        attr100012Labels[0].text = HeroViews.Whole(hero.GetValue100012());
        attr100013Labels[0].text = HeroViews.Whole(hero.GetValue100013());
        attr100014Labels[0].text = HeroViews.Whole(hero.GetValue100014());
        if (isLastStage)
        {
            costLabel.text = LastStageCostText;
            HeroViews.Show(nextStagePart, false);
            ClearMaterials();
            return;
        }
        HeroViews.Show(nextStagePart, true);
        HeroItemData next = hero.nextForm ?? hero;
        nameLabels[1].text = name;
        stageLabels[1].text = WindowText.Number(advanceRecord.Stage + 1);
        rankLabels[1].text = WindowText.Number(next.prototype != null ? HeroRecordTraits.RankValue(next.prototype) : 0);
        levelLabels[1].text = WindowText.Number(hero.level);
        attr100011Labels[1].text = HeroViews.Whole(hero.GetValue100011(true));
        attr100012Labels[1].text = HeroViews.Whole(hero.GetValue100012(true));
        attr100013Labels[1].text = HeroViews.Whole(hero.GetValue100013(true));
        attr100014Labels[1].text = HeroViews.Whole(hero.GetValue100014(true));
        int currency;
        if (advanceRecord.Costs.TryGetValue(HeroAdvanceRecord.CurrencyKey, out currency))
            costLabel.text = WindowText.Number(currency);
        BuildMaterials();
    }

    // One slot per cost but the currency, 50 apart from -70, each with what
    // the player owns against what the advance takes.
    public void BuildMaterials()
    {
        materialsEnough = true;
        ClearMaterials();
        UIDragScrollPanel drag = materialPanel != null ? materialPanel.GetComponent<UIDragScrollPanel>() : null;
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        if (materialPanel == null || materialSlotPrefab == null)
            return;
        float x = FirstSlotX;
        foreach (KeyValuePair<int, int> cost in advanceRecord.Costs)
        {
            if (cost.Key == HeroAdvanceRecord.CurrencyKey)
                continue;
            GameObject slot = UITools.AddChild(materialPanel.gameObject, materialSlotPrefab);
            ItemSlotView view = slot != null ? slot.GetComponent<ItemSlotView>() : null;
            if (view == null)
                continue;
            GoodsBean goods = new GoodsBean(cost.Key == HeroAdvanceRecord.OwnKindKey ? KindBaseId() : cost.Key, cost.Value);
            int owned = Owned(goods);
            string count;
            if (owned < goods.count)
            {
                count = MissingOpening + WindowText.Number(owned) + CountSeparator + WindowText.Number(goods.count) +
                        MissingClosing;
                materialsEnough = false;
            }
            else
            {
                count = WindowText.Number(owned) + CountSeparator + WindowText.Number(goods.count);
            }
            BasePrototype shown = goods.prototype;
            view.SetItem(goods.configId, shown != null ? shown.SecondIcon : null, shown != null ? shown.Icon : null, count,
                         string.Empty, ItemSlotView.SecondCount, false, false, -1, true);
            slot.transform.localPosition = new Vector3(x, 0f, 0f);
            x += SlotStep;
        }
    }

    // Copies of the hero's own kind count as its kind's first form.
    private int KindBaseId()
    {
        HeroPrototype kindBase = HeroRecordTraits.KindBase(hero.prototype);
        return kindBase != null ? kindBase.Id : hero.prototype.Id;
    }

    // What the player owns of a cost: props in the bag, free treasures, or
    // free heroes of that record other than the one advancing.
    private int Owned(GoodsBean goods)
    {
        BasePrototype record = goods.prototype;
        if (record is PropsPrototype)
            return bagManager != null ? bagManager.GetPropsCount(goods.configId) : 0;
        if (record is TalismanPrototype)
            return bagManager != null ? bagManager.CountUnequippedOfConfig(goods.configId) : 0;
        if (record is HeroPrototype)
            return heroManager != null ? heroManager.GetSamePrototypeHeroes(goods.configId, hero.id).Count : 0;
        return 0;
    }

    public void ClearMaterials()
    {
        if (materialPanel == null)
            return;
        foreach (ItemSlotView slot in materialPanel.GetComponentsInChildren<ItemSlotView>(true))
            DestroyImmediate(slot.gameObject);
    }

    public void ShowModels()
    {
        DestroyModels();
        HeroPrototype record = hero.prototype;
        Vector3 scale = HeroRecordTraits.ModelScale(record);
        Vector3 shown = new Vector3(ModelScaleFactor * scale.x, ModelScaleFactor * scale.y, scale.z);
        GameObject parent = rootWidget != null ? rootWidget.gameObject : gameObject;
        leftModel = HeroViews.AddModel(parent, record, shown, LeftModelPosition);
        if (!isLastStage)
            rightModel = HeroViews.AddModel(parent, record, shown, RightModelPosition);
    }

    private void DestroyModels()
    {
        if (leftModel != null)
            Destroy(leftModel);
        if (rightModel != null)
            Destroy(rightModel);
        leftModel = null;
        rightModel = null;
    }

    // ---- The advance.

    public void OnAdvanceClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero == null)
            return;
        if (isLastStage)
        {
            UIManager.Instance.ShowMessageBox(WindowText.Text(LastStageText));
            return;
        }
        if (hero.level < advanceRecord.RequiredLevel)
        {
            int text = HeroViews.IsLead(hero) ? LeadLevelTooLowText : LevelTooLowText;
            UIManager.Instance.ShowMessageBox(WindowText.FormatText(text, advanceRecord.RequiredLevel));
            return;
        }
        if (!materialsEnough)
        {
            UIManager.Instance.ShowTip(WindowText.Text(MaterialsMissingText));
            return;
        }
        LogUtil.Log(RequestLogText + WindowText.Number(hero.id));
        Notification request = new Notification(HeroWindowKeys.AdvanceRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(HeroWindowKeys.HeroIdKey, hero.id);
        request.SendWithRetry(true, true, null);
    }

    public void OnAdvanceResponse(Notification answer)
    {
        if (hero == null)
            return;
        if (advanceButton != null)
            advanceButton.isEnabled = false;
        oldHero = hero;
        before = new HeroStatSnapshot(hero.level, hero.GetValue100011(), hero.GetValue100012(), hero.GetValue100013(),
                                      hero.GetValue100014());
        after = new HeroStatSnapshot(hero.level, hero.GetValue100011(true), hero.GetValue100012(true),
                                     hero.GetValue100013(true), hero.GetValue100014(true));
        if (heroManager != null)
        {
            heroManager.ApplyHeroResponse(answer != null ? answer.Data as Dictionary<string, object> : null);
            HeroItemData advanced = heroManager.GetHero(hero.id);
            if (advanced != null)
                hero = advanced;
        }
        StopEffects();
        PlaySound();
        effectHandles.Add(EffectManager.Instance.PlayEffect(FirstEffect, null));
        GuideNotice.Post(this, EnumGuideEvent.HeroAdvanced);
        StartCoroutine(Celebrate());
    }

    // The second effect after half a second; the advanced hero and the result
    // window half a second later.
    private IEnumerator Celebrate()
    {
        yield return new WaitForSeconds(CelebrationStep);
        effectHandles.Add(EffectManager.Instance.PlayEffect(SecondEffect, null));
        StartCoroutine(ShowResult());
    }

    private IEnumerator ShowResult()
    {
        yield return new WaitForSeconds(CelebrationStep);
        SetHero(hero, originWindow);
        PlaySound();
        UIManager.Instance.OpenWindow(true, HeroUpgradeResultWindow.WindowType, new object[]
        {
            oldHero, hero, before, after, (EnumUIType)originWindow, (EnumUIType)HeroUpgradeResultWindow.AdvanceWindow
        });
    }

    public void StopEffects()
    {
        if (effectHandles == null)
            return;
        foreach (int handle in effectHandles)
            EffectManager.Instance.StopEffect(handle);
        effectHandles.Clear();
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (originWindow == (int)HeroListWindowBase.WindowType)
            UIManager.Instance.OpenWindow(true, HeroListWindowBase.WindowType, null);
        else if (originWindow == (int)Window860.WindowType)
            UIManager.Instance.OpenWindow(true, EnumUIType.Window9, new object[] { false });
    }

    private static void PlaySound()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(AdvanceSound);
    }
}
