using System.Globalization;
using NexilEngine;

// A row of the stage selection window: an act (mode 1), an elite dungeon
// (mode 2) or a scored dungeon (mode 3), with its picture, its chapter number
// in glyph sprites, and for an act in progress an icon that pulses, frame by
// frame. A click opens what the row leads to, or says why it is locked. An
// act row marks the timed events running on its act; an elite row the timed
// stage activity of its act (its time left, or a reward to claim).
public class PveStageCell : GoodsHelper
{
    public const int ModeAct = 1;
    public const int ModeElite = 2;
    public const int ModeSpecial = 3;
    public const int LevelNeededText = 30043;
    public const int NoAttemptsText = 30141;
    public const int AttemptsLeftText = 30145;
    public const int HeroDungeon = 10511;
    public const int TreasureDungeon = 10512;
    public const int TicketDungeon = 10513;
    // The record whose text names the ticket item of the ticket dungeon: "id=amount".
    public const int TicketRecord = 1000127;
    public const float LockedAlpha = 0.3f;
    public const string LockedActFormat = "Clear {0} first";
    public const string LockedEliteFormat = "Clear {0} first";
    public const string CountCaption = "Attempts";
    public const string EventSpriteFormat = "act_event_{0}";
    public const string RewardReadyText = "Reward ready";
    // The idle marker's caption: the way into the timed stage read as an
    // empty box.
    public const int TimedStageOfferText = 233102;
    public const EnumUIType EventAWindow = EnumUIType.Window181;
    public const EnumUIType EventBWindow = EnumUIType.Window199;
    // The icon of an act by its state: in progress, last stage cleared, every star.
    public static readonly string[] StateSprites = { "act_state_progress", "act_state_cleared", "act_state_stars" };
    // Pulse steps, in frames: 18 frames of rest, one of growth, then shrinking.
    public const float PulseRestEnd = 360f;
    public const float PulseRestStep = 20f;
    public const float PulseGrowth = 30f;
    public const float PulseShrinkStep = 0.7f;

    public GameObject mainButton;
    public GameObject actPanel;
    public GameObject elitePanel;
    public GameObject specialPanel;
    public UITextWidget actNameLabel;
    public UITextWidget actStarsLabel;
    public UITextWidget actStarTotalLabel;
    public GameObject normalMarker;
    public UISpriteWidget actIcon;
    public UISpriteWidget actPicture;
    public UISpriteWidget actFrame;
    public UISpriteWidget[] actNumberGlyphs;
    public UITextWidget eliteNameLabel;
    public UITextWidget eliteLockLabel;
    public UISpriteWidget elitePicture;
    public UISpriteWidget eliteFrame;
    public UISpriteWidget[] eliteNumberGlyphs;
    public UITextWidget specialNameLabel;
    public UITextWidget specialFixedLabel;
    public UITextWidget specialDescriptionLabel;
    public UITextWidget specialCountLabel;
    public GameObject specialRefillButton;
    public UISpriteWidget specialPicture;
    public UISpriteWidget specialFrame;
    public UITextWidget specialItemLabel;
    public GameObject specialItemObject;
    public UITextWidget rewardLabel;
    public GameObject rewardButton;
    public GameObject eventAMarker;
    public GameObject eventAButton;
    public UITextWidget eventATimeLabel;
    public UISpriteWidget eventASprite;
    public GameObject eventBMarker;
    public GameObject eventBButton;
    public UISpriteWidget eventBSprite;

    private BagManager m_Bag;
    private FeatureManager468 m_Campaign;
    private PveStageWindow m_Window;
    private PVEBigItemData m_Act;
    private PVEEliteItemData m_Elite;
    private PVEDungeonItemData m_Special;
    private int m_Mode = ModeAct;
    private bool m_Unlocked;
    private int m_Extra;
    private bool m_PulseOn;
    private float m_PulseWait;
    private float m_PulseGrow;
    private float m_PulseStep;
    private Vector3 m_IconBaseScale = Vector3.one;
    private FeatureManager381 m_TimedStage;
    private bool m_EventAShown;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public int Mode
    {
        get { return m_Mode; }
    }

    public bool PulseOn
    {
        get { return m_PulseOn; }
    }

    public Vector3 IconBaseScale
    {
        get { return m_IconBaseScale; }
    }

    public bool EventAShown
    {
        get { return m_EventAShown; }
    }

    protected virtual void Awake()
    {
        if (actIcon != null)
            m_IconBaseScale = actIcon.transform.localScale;
        GameUtil.SetActive(specialItemLabel != null ? specialItemLabel.gameObject : null, false);
        GameUtil.SetActive(specialItemObject, false);
        m_Bag = ManagerRegistry.Instance.GetManager<BagManager>();
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Window = UIManager.Instance.GetWindow<PveStageWindow>(PveStageWindow.WindowType);
        UIManager ui = UIManager.Instance;
        if (mainButton != null)
            ui.AddButtonEvent(mainButton, ButtonEvent.Click, OnClick, null, null);
        if (specialRefillButton != null)
            ui.AddButtonEvent(specialRefillButton, ButtonEvent.Click, OnSpecialRefillClick, null, null);
        if (eventAButton != null)
            ui.AddButtonEvent(eventAButton, ButtonEvent.Click, OnEventAClick, null, null);
        if (eventBButton != null)
            ui.AddButtonEvent(eventBButton, ButtonEvent.Click, OnEventBClick, null, null);
        GameUtil.SetActive(eventAMarker, false);
        GameUtil.SetActive(eventBMarker, false);
        if (rewardButton != null)
        {
            ui.AddButtonEvent(rewardButton, ButtonEvent.Click, OnRewardMarkerClick, null, null);
            ShowRewardMarker(false, string.Empty);
            // Only rows that can show the marker follow the activity.
            m_TimedStage = ManagerRegistry.Instance.GetManager<FeatureManager381>();
            m_Observers.Add(MainCityWindow.TimedStageRefresh, OnRewardChanged);
            m_Observers.Add(FeatureManager381.FinishedNotification, OnRewardChanged);
        }
        if (rewardButton != null || eventAMarker != null)
            m_Observers.Add(TimeHelper.SecondTickNotification, OnTick);
    }

    protected virtual void OnDestroy()
    {
        m_Observers.RemoveAll();
    }

    // ---- Filling.

    public void SetAct(PVEBigItemData act, bool unlocked)
    {
        SetActFull(act, unlocked, 0);
    }

    // extra: 0 from the stage selection; otherwise the stage list the row
    // leads to instead of the act's own window.
    public void SetActFull(PVEBigItemData act, bool unlocked, int extra)
    {
        m_Mode = ModeAct;
        m_Act = act;
        m_Unlocked = unlocked;
        m_Extra = extra;
        ShowModePanel();
        RefreshAct();
        if (act != null && mainButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(act.id), mainButton);
    }

    public void SetElite(PVEEliteItemData elite, bool unlocked)
    {
        m_Mode = ModeElite;
        m_Elite = elite;
        m_Unlocked = unlocked;
        ShowModePanel();
        RefreshElite();
        if (elite != null && elite.actConfig != null && mainButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(elite.actConfig.Id), mainButton);
    }

    public void SetSpecial(PVEDungeonItemData special)
    {
        m_Mode = ModeSpecial;
        m_Special = special;
        ShowModePanel();
        RefreshSpecial();
        if (special != null && mainButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(special.id), mainButton);
    }

    public void ShowModePanel()
    {
        GameUtil.SetActive(actPanel, m_Mode == ModeAct);
        GameUtil.SetActive(elitePanel, m_Mode == ModeElite);
        GameUtil.SetActive(specialPanel, m_Mode == ModeSpecial);
    }

    public void RefreshAct()
    {
        m_PulseOn = false;
        DungeonPrototype config = m_Act != null ? m_Act.config : null;
        if (config == null)
            return;
        AtlasHelper.SetSprite(actPicture, config.Icon);
        AtlasHelper.SetSprite(actFrame, config.SecondIcon);
        SetText(actNameLabel, config.Name);
        int total = CampaignRecordTraits.StarTotal(config);
        SetText(actStarsLabel, WindowText.Number(System.Math.Min(m_Act.progress, total)));
        SetText(actStarTotalLabel, WindowText.Number(total));
        bool open = m_Unlocked && LevelGate.PlayerLevel() >= CampaignRecordTraits.RequiredLevel(config);
        if (open)
        {
            int state = m_Act.GetState();
            if (state >= 0 && state < StateSprites.Length)
                AtlasHelper.SetSprite(actIcon, StateSprites[state]);
            m_PulseOn = state == 0;
        }
        else
        {
            ShowLocked(actPicture);
        }
        RefreshActEvents(open);
        ShowChapterNumber(ModeAct, ChapterOf(m_Act.id));
    }

    // The normal marker, or the marker of a timed event running on the open
    // act (the second kind over the first when both run).
    private void RefreshActEvents(bool open)
    {
        m_EventAShown = false;
        GameUtil.SetActive(normalMarker, open);
        GameUtil.SetActive(eventAMarker, false);
        GameUtil.SetActive(eventBMarker, false);
        if (!open)
            return;
        int picture;
        IActTimedEvents events = StageWindowHooks.EventsA;
        if (events != null && events.TryGetEvent(m_Act.id, out picture))
        {
            m_EventAShown = true;
            GameUtil.SetActive(normalMarker, false);
            GameUtil.SetActive(eventAMarker, true);
            AtlasHelper.SetSprite(eventASprite, WindowText.Format(EventSpriteFormat, picture));
            RefreshEventATime();
        }
        events = StageWindowHooks.EventsB;
        if (events != null && events.TryGetEvent(m_Act.id, out picture))
        {
            m_EventAShown = false;
            GameUtil.SetActive(normalMarker, false);
            GameUtil.SetActive(eventAMarker, false);
            GameUtil.SetActive(eventBMarker, true);
            AtlasHelper.SetSprite(eventBSprite, WindowText.Format(EventSpriteFormat, picture));
        }
    }

    // The first kind's time left; once it has run out the normal marker is back.
    private void RefreshEventATime()
    {
        IActTimedEvents events = StageWindowHooks.EventsA;
        string left = events != null && m_Act != null ? events.GetRemainingSeconds(m_Act.id) : null;
        if (left != null)
        {
            SetText(eventATimeLabel, left);
            return;
        }
        m_EventAShown = false;
        GameUtil.SetActive(normalMarker, true);
        GameUtil.SetActive(eventAMarker, false);
    }

    public void RefreshElite()
    {
        DungeonElitePrototype config = m_Elite != null ? m_Elite.eliteConfig : null;
        if (config == null)
            return;
        AtlasHelper.SetSprite(elitePicture, config.Icon);
        AtlasHelper.SetSprite(eliteFrame, config.SecondIcon);
        SetText(eliteNameLabel, config.Name);
        SetText(eliteLockLabel, string.Empty);
        if (!m_Unlocked)
        {
            ShowLocked(elitePicture);
            BasePrototype quoted = PrototypeManager.Instance.GetPrototype<BasePrototype>(
                CampaignRecordTraits.LockQuoteId(config));
            string name = quoted != null ? quoted.Name : m_Elite.actConfig != null ? m_Elite.actConfig.Name : string.Empty;
            SetText(eliteLockLabel, WindowText.Format(LockedEliteFormat, name));
        }
        ShowChapterNumber(ModeElite, ChapterOf(m_Elite.id));
        RefreshRewardMarker();
    }

    // The act of an elite row, as its button's tag and the timed stage
    // activity know it; 0 without an act record.
    public int EliteActId()
    {
        return m_Elite != null && m_Elite.actConfig != null ? m_Elite.actConfig.Id : 0;
    }

    // The timed stage activity's marker on a reached elite row from level 20:
    // the row of the act it runs on shows its time left, or that its reward
    // waits to be claimed; while it runs nowhere, every act it is offered on
    // shows the marker empty, the way into the activity's panel.
    public void RefreshRewardMarker()
    {
        if (rewardButton == null)
            return;
        FeatureManager381 activity = m_TimedStage;
        int act = EliteActId();
        bool shown = m_Mode == ModeElite && activity != null && m_Campaign != null && act != 0 &&
                     LevelGate.Instance.CheckLevel20Optional(false) && m_Campaign.CanEnterElite(m_Elite.id);
        string text = string.Empty;
        if (shown)
        {
            bool busy = activity.active || activity.finished;
            if (busy && activity.selectedStage == act)
                text = activity.finished ? RewardReadyText : activity.GetRemainingText();
            else
            {
                shown = !busy && OffersTimedStage(act);
                text = WindowText.Text(TimedStageOfferText);
            }
        }
        ShowRewardMarker(shown, text);
    }

    // Whether the timed stage table holds a stage for the act.
    public static bool OffersTimedStage(int actId)
    {
        foreach (FarmPrototype record in PrototypeManager.Instance.GetTable<FarmPrototype>(TimedStageWindow.StageTable).Values)
        {
            if (TimedStageWindow.StageIdOf(record) == actId)
                return true;
        }
        return false;
    }

    private void ShowRewardMarker(bool shown, string text)
    {
        GameUtil.SetActive(rewardButton, shown);
        GameUtil.SetActive(rewardLabel != null ? rewardLabel.gameObject : null, shown);
        SetText(rewardLabel, text);
    }

    public void RefreshSpecial()
    {
        if (m_Special == null)
            return;
        BasePrototype config = m_Special.config;
        if (config != null)
        {
            AtlasHelper.SetSprite(specialPicture, config.Icon);
            AtlasHelper.SetSprite(specialFrame, config.SecondIcon);
            SetText(specialNameLabel, config.Name);
            SetText(specialDescriptionLabel, config.Description);
        }
        SetText(specialFixedLabel, CountCaption);
        SetText(specialCountLabel, WindowText.Number(m_Special.remaining));
        if (m_Special.id == HeroDungeon)
        {
            GameUtil.SetActive(specialRefillButton, false);
        }
        else if (m_Special.id == TicketDungeon)
        {
            GameUtil.SetActive(specialItemLabel != null ? specialItemLabel.gameObject : null, true);
            GameUtil.SetActive(specialItemObject, true);
            SetText(specialItemLabel, WindowText.Number(m_Bag != null ? m_Bag.GetPropsCount(TicketItemId()) : 0));
        }
    }

    // The first number of the ticket record's text; 0 (and logged) without one.
    public static int TicketItemId()
    {
        return RecordPairText.FirstId(TicketRecord);
    }

    // The first four digits of the id, as a number (0 when there are none).
    public static int ChapterOf(int id)
    {
        string text = WindowText.Number(id);
        if (text.Length > 4)
            text = text.Substring(0, 4);
        int n;
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out n) ? n : 0;
    }

    // The glyph entries of a chapter number (0-8 the digits 1 to 9, 9 ten,
    // 10 the prefix, 11 the suffix); null for a number outside 1 to 99.
    public static int[] ChapterGlyphs(int n)
    {
        const int Ten = 9;
        const int Prefix = 10;
        const int Suffix = 11;
        if (n < 1 || n > 99)
            return null;
        if (n < 10)
            return new[] { Prefix, n - 1, Suffix };
        if (n == 10)
            return new[] { Prefix, Ten, Suffix };
        if (n < 20)
            return new[] { Prefix, Ten, n % 10 - 1, Suffix };
        if (n % 10 == 0)
            return new[] { Prefix, n / 10 - 1, Ten, Suffix };
        return new[] { Prefix, n / 10 - 1, Ten, n % 10 - 1, Suffix };
    }

    // The glyphs fill the kind's sprites from the left; the rest hide.
    public void ShowChapterNumber(int kind, int n)
    {
        int[] glyphs = ChapterGlyphs(n);
        UISpriteWidget[] sprites = kind == ModeAct ? actNumberGlyphs : eliteNumberGlyphs;
        if (glyphs == null || sprites == null)
            return;
        string[] names = TextConst.chapterNumberSprites;
        for (int i = 0; i < sprites.Length; i++)
        {
            if (sprites[i] == null)
                continue;
            bool shown = i < glyphs.Length;
            sprites[i].gameObject.SetActive(shown);
            if (shown)
                AtlasHelper.SetSprite(sprites[i], names[glyphs[i]]);
        }
    }

    // ---- The pulse of an act in progress, one step per frame.

    protected virtual void Update()
    {
        if (!m_PulseOn || m_Mode != ModeAct || actIcon == null || !actIcon.gameObject.activeInHierarchy)
            return;
        Transform icon = actIcon.transform;
        if (m_PulseWait < PulseRestEnd)
        {
            m_PulseWait += PulseRestStep;
        }
        else if (m_PulseGrow < PulseGrowth)
        {
            m_PulseGrow += PulseGrowth;
            icon.localScale = new Vector3(m_IconBaseScale.x + m_PulseGrow, m_IconBaseScale.y + m_PulseGrow, 1f);
        }
        else
        {
            m_PulseStep += PulseShrinkStep;
            Vector3 current = icon.localScale;
            Vector3 next = new Vector3(current.x - m_PulseStep, current.y - m_PulseStep, 1f);
            if (next.x > m_IconBaseScale.x && next.y > m_IconBaseScale.y)
            {
                icon.localScale = next;
            }
            else
            {
                m_PulseWait = 0f;
                m_PulseGrow = 0f;
                m_PulseStep = 0f;
                icon.localScale = m_IconBaseScale;
            }
        }
    }

    // ---- Clicks.

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (m_Mode)
        {
            case ModeAct: OnActClick(); break;
            case ModeElite: OnEliteClick(); break;
            case ModeSpecial: OnSpecialClick(); break;
        }
    }

    private void OnActClick()
    {
        DungeonPrototype config = m_Act != null ? m_Act.config : null;
        if (config == null || m_Campaign == null)
            return;
        int required = CampaignRecordTraits.RequiredLevel(config);
        if (required > LevelGate.PlayerLevel())
        {
            UIManager.Instance.ShowTip(WindowText.FormatText(LevelNeededText, required));
            return;
        }
        if (!m_Unlocked)
        {
            DungeonPrototype before = CampaignRecordTraits.Find<DungeonPrototype>(CampaignRecordTraits.PreviousActId(config));
            UIManager.Instance.ShowTip(WindowText.Format(LockedActFormat, before != null ? before.Name : string.Empty));
            return;
        }
        m_Campaign.selectedAct = m_Act.id;
        if (m_Extra == 0)
        {
            if (m_Window != null)
                m_Window.RememberPosition(m_Act.id);
            UIManager.Instance.OpenWindow(true, PveActWindow.WindowType, new object[0]);
        }
        else
        {
            m_Campaign.SetSelectionTag(m_Extra);
            UIManager.Instance.OpenWindow(false, EnumUIType.Window18, new object[] { EnumUIType.Window49 });
        }
    }

    private void OnEliteClick()
    {
        if (m_Elite == null || m_Campaign == null)
            return;
        if (!m_Unlocked)
        {
            UIManager.Instance.ShowTip(eliteLockLabel != null ? eliteLockLabel.text : string.Empty);
            return;
        }
        m_Campaign.selectedElite = m_Elite.id;
        UIManager.Instance.OpenWindow(false, EnumUIType.Window19, new object[0]);
    }

    private void OnSpecialClick()
    {
        if (m_Special == null || m_Campaign == null)
            return;
        m_Campaign.selectedDungeon = m_Special.id;
        int id = m_Special.id;
        if (id == HeroDungeon || id == TreasureDungeon)
        {
            if (m_Special.remaining == 0)
            {
                UIManager.Instance.ShowTip(WindowText.Text(NoAttemptsText));
                return;
            }
            int[] storage = id == HeroDungeon ? new[] { (int)EnumGoodsStorage.Heroes } : new[] { (int)EnumGoodsStorage.BagTreasures };
            if (CheckStorageFull(this, storage))
                return;
            StageWindowHooks.GoToScene(id);
        }
        else if (id == TicketDungeon)
        {
            UIManager.Instance.OpenWindow(false, EnumUIType.Window20, new object[0]);
        }
    }

    public void OnSpecialRefillClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Mode != ModeSpecial || m_Special == null || m_Campaign == null)
            return;
        if (m_Special.remaining != 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(AttemptsLeftText));
            return;
        }
        m_Campaign.selectedDungeon = m_Special.id;
        m_Campaign.SendSpecialRefillRequest();
    }

    public void OnEventAClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Act != null)
            UIManager.Instance.OpenWindow(false, EventAWindow, new object[] { m_Act.id });
    }

    public void OnEventBClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Act != null)
            UIManager.Instance.OpenWindow(false, EventBWindow, new object[] { m_Act.id });
    }

    // A stage running on the row's act shows what it will pay with the cost
    // of finishing it now; a finished activity is claimed here (once there
    // is room for its reward, which the claim's answer shows); otherwise its
    // panel opens on the row's act.
    public void OnRewardMarkerClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager381 activity = m_TimedStage;
        if (activity == null)
            return;
        FeatureManager381.PendingReward pending = activity.pendingReward;
        if (pending != null && pending.actId == EliteActId())
        {
            GoodsRowWindow.OpenWithTimeCost(pending);
            return;
        }
        if (!activity.TimerSet && activity.finished)
        {
            if (!CheckStorageFull(this, TimedStageWindow.ClaimStorageKinds))
                activity.Claim();
            return;
        }
        UIManager.Instance.OpenWindow(false, TimedStageWindow.WindowType, new object[] { EliteActId() });
    }

    // ---- The activity's and the events' changes.

    public void OnRewardChanged(Notification notification)
    {
        if (m_Mode == ModeElite)
            RefreshRewardMarker();
    }

    public void OnTick(Notification notification)
    {
        if (m_Mode == ModeElite)
            RefreshRewardMarker();
        else if (m_Mode == ModeAct && m_EventAShown)
            RefreshEventATime();
    }

    // ---- Helpers.

    // A locked row looks greyed but still takes its tap: the tap says in
    // words what opens it.
    private void ShowLocked(UISpriteWidget picture)
    {
        if (picture != null)
            picture.SetAlpha(LockedAlpha);
        UIButtonTint tint = mainButton != null ? mainButton.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.UpdateTint(false, true);
    }

    private static void SetText(UITextWidget label, string text)
    {
        if (label != null)
            label.text = text ?? string.Empty;
    }
}
