using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// One of the two next-step gains of the advance ring: its panel, the
// attribute's name and the value.
[System.Serializable]
public class GainPanel
{
    public GameObject panel;
    public UITextWidget nameLabel;
    public UITextWidget valueLabel;
}

// The lead hero's training as a ring (type 63): N markers round the advance
// button, the first K lit, the player's currencies and name, the training's
// stage with the stages left to the last, the seven bonuses gathered so far
// and the next step's gains. Advancing needs the currency and every marker
// lit; a granted advance pulls the markers into the centre and rebuilds the
// ring a second later. The training manager holds the numbers: its owned
// amount is K, its required amount N.
public class AdvanceRingWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window63;
    public const string LampPrefabPath = "UI/Windows/AdvanceRingLamp";

    public const int LastStage = LeadHeroTrainingManager.ComparisonStep;
    public const int LastStageText = 30164;
    public const int StagesLeftText = 30163;
    public const int CurrencyShortText = 30068;
    public const int UnlitMarkersText = 30086;
    public const int AdvanceSound = 1031376;

    // Effects and markers draw over the window's widgets on the model layer.
    public const int EffectLayer = 8;
    public const int EffectRenderQueue = 3010;
    public const int LampRenderQueue = 3015;

    public const float StartDiameter = 180f;
    // The gather: each marker waits, then moves to the centre; the ring is
    // rebuilt a second after the last one arrives.
    public const float GatherDelay = 0.3f;
    public const float GatherDuration = 0.8f;
    public const float RebuildWait = 1f;
    // A single gain stands in the middle of the two panels' places.
    public const float SingleGainX = 27.24f;

    public const string DefaultBonusText = "+0";
    public const string ValuePrefix = "+";
    public const string TipOpening = "[ff0000]";
    public const string TipClosing = "[-]";
    public const string BadDataAnswerText = "The training's data answer does not read: ";
    public const string BadAdvanceAnswerText = "The training's advance answer does not read: ";

    // The attributes of the seven bonus labels, in the labels' order; each
    // is also the text id of its name.
    public static readonly int[] BonusAttributes = { 10003, 10004, 10005, 100012, 100011, 100013, 100014 };

    public UITextWidget litCountLabel;
    public UITextWidget stageHintLabel;
    public GameObject closeButton;
    public UIButtonTint advanceButton;
    public GameObject ringEffect;
    public GameObject advanceEffect;
    public GainPanel gainPanelA = new GainPanel();
    public GainPanel gainPanelB = new GainPanel();
    public GameObject ringRoot;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget currencyLabel;
    public UITextWidget secondCurrencyLabel;
    public UISpriteWidget badgeSprite;
    public UITextWidget ringSizeLabel;
    public UITextWidget costLabel;
    public UITextWidget[] bonusLabels = new UITextWidget[BonusAttributes.Length];
    public GameObject lampPrefab;
    public LeadHeroTrainingManager ringManager;
    public HeroManager heroManager;
    public FeatureManager536 badgeManager;
    public List<RingLamp> lamps = new List<RingLamp>();
    public bool ready = true;
    public int ringSize;
    public float ringDiameter = StartDiameter;
    public float centreY;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        centreY = RingCentreY();
        PrepareEffect(ringEffect);
        PrepareEffect(advanceEffect);
        GameUtil.SetActive(advanceEffect, false);
        lamps = new List<RingLamp>();
        lampPrefab = ResourceLoader.Instance.Load(LampPrefabPath) as GameObject;
        ringManager = ManagerRegistry.Instance.GetManager<LeadHeroTrainingManager>();
        badgeManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        m_Observers.Add(TrainingKeys.TrainRequest, OnAdvanceResponse);
        m_Observers.Add(TrainingKeys.OwnedAmountRequest, OnDataResponse);
        if (advanceButton != null)
            ButtonEvent.OnClick(advanceButton.gameObject, OnAdvance);
        ButtonEvent.OnClick(closeButton, OnClose);
        if (ringManager != null)
            ringManager.RequestOwnedAmount();
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public override void SetHidden()
    {
        DestroyLamps();
        base.SetHidden();
    }

    public void Refresh(object data)
    {
        BuildRing();
        FillLabels();
    }

    // ---- The ring.

    // The advance button's box centre in the ring's space (its parent's).
    private float RingCentreY()
    {
        if (advanceButton == null)
            return 0f;
        BoxCollider box = advanceButton.GetComponent<BoxCollider>();
        float y = advanceButton.transform.localPosition.y;
        return box != null ? y + box.center.y : y;
    }

    public void BuildRing()
    {
        DestroyLamps();
        int size = ringManager != null ? ringManager.requiredAmount : 0;
        int lit = ringManager != null ? ringManager.ownedAmount : 0;
        ringSize = size;
        if (size <= 0 || lampPrefab == null)
            return;
        float step = (float)(2.0 * System.Math.PI / size);
        float radius = ringDiameter * 0.5f;
        for (int i = 0; i < size; i++)
        {
            float angle = (i + 1) * step;
            GameObject placed = UITools.AddChild(ringRoot, lampPrefab);
            if (placed == null)
                continue;
            placed.transform.localPosition = new Vector3(Mathf.Sin(angle) * radius, Mathf.Cos(angle) * radius + centreY, 0f);
            RingLamp lamp = placed.GetComponent<RingLamp>();
            if (lamp == null)
                lamp = placed.AddComponent<RingLamp>();
            lamp.SetLit(i < lit);
            lamps.Add(lamp);
        }
    }

    private void DestroyLamps()
    {
        foreach (RingLamp lamp in lamps)
        {
            if (lamp != null)
                Object.DestroyImmediate(lamp.gameObject);
        }
        lamps.Clear();
    }

    // ---- The labels.

    public void FillLabels()
    {
        PlayerAttributeStore attributes = PlayerAttributeStore.Instance;
        WindowText.SetText(levelLabel, attributes.GetValue(PlayerAttributeStore.Level));
        WindowText.SetText(currencyLabel, attributes.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(secondCurrencyLabel, attributes.GetValue(PlayerAttributeStore.Premium));
        if (badgeManager != null && badgeSprite != null)
            AtlasHelper.SetSprite(badgeSprite, badgeManager.GetValue1000127Text());
        string name = attributes.GetValue(PlayerAttributeStore.PlayerName);
        HeroItemData lead = heroManager != null ? heroManager.GetLeadHero() : null;
        WindowText.SetText(nameLabel, lead != null && lead.prototype != null
                                          ? WindowText.GradeName(lead.prototype.Grade, name) : name);

        int size = ringManager != null ? ringManager.requiredAmount : 0;
        int lit = ringManager != null ? ringManager.ownedAmount : 0;
        WindowText.SetText(litCountLabel, WindowText.Number(lit));
        WindowText.SetText(ringSizeLabel, WindowText.Number(size));
        WindowText.SetText(costLabel, WindowText.Number(ringManager != null ? ringManager.currencyCost : 0));
        FillStageHint(ringManager != null ? ringManager.stepCount : 0);
        FillBonuses(ringManager != null ? ringManager.GetAppliedBonuses() : null);
        FillGains(ringManager != null ? ringManager.GetListedBonuses() : null);
    }

    private void FillStageHint(int stage)
    {
        if (stageHintLabel == null)
            return;
        bool shown = stage <= LastStage;
        stageHintLabel.gameObject.SetActive(shown);
        if (!shown)
            return;
        stageHintLabel.text = stage == LastStage ? WindowText.Text(LastStageText)
                                                 : WindowText.FormatText(StagesLeftText, LastStage - stage);
    }

    private void FillBonuses(List<AttributeItemData> bonuses)
    {
        foreach (UITextWidget label in bonusLabels)
            WindowText.SetText(label, DefaultBonusText);
        if (bonuses == null)
            return;
        foreach (AttributeItemData bonus in bonuses)
        {
            if (bonus == null)
                continue;
            int index = System.Array.IndexOf(BonusAttributes, bonus.id);
            if (index >= 0 && index < bonusLabels.Length)
                WindowText.SetText(bonusLabels[index], ValuePrefix + WindowText.Number(bonus.value));
        }
    }

    private void FillGains(List<AttributeItemData> gains)
    {
        ResetPanel(gainPanelA);
        ResetPanel(gainPanelB);
        if (gains == null || gains.Count == 0 || gains[0] == null)
            return;
        FillPanel(gainPanelA, gains[0]);
        if (gains.Count > 1 && gains[1] != null)
            FillPanel(gainPanelB, gains[1]);
        else if (gains.Count == 1 && gainPanelA.panel != null)
            gainPanelA.panel.transform.localPosition = new Vector3(SingleGainX, 0f, 0f);
    }

    private static void ResetPanel(GainPanel gain)
    {
        if (gain == null || gain.panel == null)
            return;
        gain.panel.SetActive(false);
        gain.panel.transform.localPosition = Vector3.zero;
    }

    private static void FillPanel(GainPanel gain, AttributeItemData entry)
    {
        if (gain == null || gain.panel == null)
            return;
        gain.panel.SetActive(true);
        // The gain's attribute comes from the server; its name is read
        // through the table of the training's attributes, so every name the
        // panel can show is one the game knows it has (another attribute
        // shows its value without a name).
        int named = System.Array.IndexOf(BonusAttributes, entry.id);
        WindowText.SetText(gain.nameLabel, named >= 0 ? WindowText.Text(BonusAttributes[named]) : string.Empty);
        WindowText.SetText(gain.valueLabel, ValuePrefix + WindowText.Number(entry.value));
    }

    // ---- Buttons and answers.

    // The checks spare the player a refused request; the server decides.
    public void OnAdvance(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (ringManager == null)
            return;
        long owned;
        string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins);
        if (!WindowText.TryLong(text, out owned))
        {
            LogUtil.LogWarning("AdvanceRingWindow: the currency is not a number: " + text);
            owned = 0;
        }
        if (owned < ringManager.currencyCost)
        {
            UIManager.Instance.ShowTip(TipOpening + WindowText.Text(CurrencyShortText) + TipClosing);
            return;
        }
        if (ringManager.requiredAmount > ringManager.ownedAmount)
        {
            UIManager.Instance.ShowTip(WindowText.Text(UnlitMarkersText));
            return;
        }
        ringManager.RequestTrain();
        GuideNotice.Post(this, EnumGuideEvent.TrainingAdvanced);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    // An answer that does not read is logged and leaves the training as it
    // was; the ring still shows.
    public void OnDataResponse(Notification answer)
    {
        if (ringManager != null)
            AnswerGuard.Apply(BadDataAnswerText, AnswerData(answer), ringManager.ApplyOwnedAmount);
        Refresh(null);
    }

    public void OnAdvanceResponse(Notification answer)
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(AdvanceSound);
        if (ringManager != null)
            AnswerGuard.Apply(BadAdvanceAnswerText, AnswerData(answer), ringManager.ApplyTrainResult);
        Gather();
    }

    private static Dictionary<string, object> AnswerData(Notification answer)
    {
        return answer != null ? answer.Data as Dictionary<string, object> : null;
    }

    // A second answer during the gather changes the numbers only.
    private void Gather()
    {
        if (!ready)
            return;
        ready = false;
        if (advanceButton != null)
            advanceButton.isEnabled = false;
        if (lamps.Count == 0)
        {
            OnGathered();
            return;
        }
        Vector3 centre = new Vector3(0f, centreY, 0f);
        for (int i = 0; i < lamps.Count; i++)
        {
            Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, centre, Tweener.Key.Local, true, Tweener.Key.Delay,
                                              GatherDelay, Tweener.Key.Duration, GatherDuration);
            if (i == lamps.Count - 1)
                args[Tweener.Key.Complete] = (Tweener.DoneCallback)OnGathered;
            Tweener.MoveTo(lamps[i].gameObject, args);
        }
    }

    private void OnGathered()
    {
        GameUtil.SetActive(advanceEffect, true);
        StartCoroutine(RebuildLater());
    }

    private IEnumerator RebuildLater()
    {
        yield return new WaitForSeconds(RebuildWait);
        ready = true;
        if (advanceButton != null)
            advanceButton.isEnabled = true;
        GameUtil.SetActive(advanceEffect, false);
        Refresh(null);
    }

    private static void PrepareEffect(GameObject effect)
    {
        if (effect == null)
            return;
        UITools.SetLayerRecursive(effect, EffectLayer);
        RenderQueueSetter.Lift(effect, EffectRenderQueue, true);
    }
}
