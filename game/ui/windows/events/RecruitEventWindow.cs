using System.Collections.Generic;
using NexilEngine;

// The hero recruit event (type 136): the event's heroes as models side by
// side, swiped page by page (a tap opens the hero); the free draw that
// recharges over time and the paid draw; the draws left to the guaranteed
// one of every eleven; the four reward pools; the dates and the countdown
// to the end; and the log of players' recent draws. The record is the
// events manager's recruit section; its draws are the manager's.
public class RecruitEventWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window136;
    public const string LogPath = "UI/Events/RecruitLogRow";
    public const int CurrencyAttribute = 100054;
    public const int HelpText = 100076;
    public const int GuaranteeCycle = 11;
    public const int ModelLayer = 8;
    public const float ModelShrink = 0.75f;
    public const float PageWidth = 300f;
    public const float ModelY = -70f;
    public const float ModelZ = -0.5f;
    public const float ColliderWidth = 111.03f;
    public const float ColliderHeight = 166.54f;
    public const float ColliderCentreY = 83.27f;
    public const int ModelEffect = 109428;
    // A line's height apart: closer, the names run into each other.
    public const float LogStep = 28f;
    public const float LogTop = -5f;
    public const float LogZ = 0.3f;
    public const string RecruitDataChanged = FeatureManager446.TasksChanged;
    public const string RecruitDrawResult = FeatureManager446.TaskListChanged;
    public const string ReadyText = "Free now";
    public const string DataLogText = "Recruit event data changed";
    public const string DrawLogText = "Recruit draw answered";

    public UIWidget freeMark;
    public UITextWidget freeCountdownLabel;
    public UITextWidget guaranteeLabel;
    public UITextWidget firstCountLabel;
    public UITextWidget secondCountLabel;
    public UITextWidget currencyLabel;
    public UITextWidget startDateLabel;
    public UITextWidget endDateLabel;
    public UITextWidget endCountdownLabel;
    public UITextWidget poolLabel1;
    public UITextWidget poolLabel2;
    public UITextWidget poolLabel3;
    public UITextWidget poolLabel4;
    public UITextWidget heroNameLabel;
    public GameObject freeDrawButton;
    public GameObject drawButton;
    public GameObject helpButton;
    public UIDragScrollPanel logScroll;
    public Component modelRoot;
    public GameObject flagOnMark;
    public GameObject flagOffMark;
    public GameObject guaranteeCountMark;
    public GameObject guaranteedMark;
    public FeatureManager446 eventsManager;
    public EventTaskState eventRecord;
    public GameObject logPrefab;
    public List<int> effectHandles = new List<int>();
    public Vector3 savedLogPosition;
    public Vector4 savedClipRange;
    public System.DateTime startDate;
    public System.DateTime endDate;
    private NotificationHandler m_OnDataChanged;
    private NotificationHandler m_OnDrawResult;
    private NotificationHandler m_OnPageChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        eventRecord = eventsManager != null ? eventsManager.taskState : null;
        ButtonEvent.OnClick(freeDrawButton, OnFreeDrawClicked);
        ButtonEvent.OnClick(drawButton, OnDrawClicked);
        ButtonEvent.OnClick(helpButton, OnHelpClicked);
        if (m_OnDataChanged == null)
        {
            m_OnDataChanged = OnRecruitDataChanged;
            m_OnDrawResult = OnDrawResult;
            m_OnPageChanged = OnPageChanged;
        }
        NotificationCenter.Instance.AddObserver(RecruitDataChanged, m_OnDataChanged);
        NotificationCenter.Instance.AddObserver(RecruitDrawResult, m_OnDrawResult);
        NotificationCenter.Instance.AddObserver(HeroPageSwiper.PageChanged, m_OnPageChanged);
        effectHandles = new List<int>();
        if (logScroll != null)
        {
            savedLogPosition = logScroll.transform.localPosition;
            UIWidgetPanel panel = logScroll.GetComponent<UIWidgetPanel>();
            if (panel != null)
                savedClipRange = panel.clipRange;
        }
        logPrefab = ResourceLoader.Instance.Load(LogPath) as GameObject;
        EventTaskState record = Record();
        startDate = TimeHelper.Instance.ToDateTime(record.begin);
        endDate = TimeHelper.Instance.ToDateTime(record.end);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
        BuildHeroPages();
        if (eventsManager != null)
            eventsManager.SendAction109515();
    }

    public override void OnUpdate(float deltaTime)
    {
        UpdateCountdowns();
    }

    public override void Hide()
    {
        StopEffects();
        NotificationCenter.Instance.RemoveObserver(RecruitDataChanged, m_OnDataChanged);
        NotificationCenter.Instance.RemoveObserver(RecruitDrawResult, m_OnDrawResult);
        NotificationCenter.Instance.RemoveObserver(HeroPageSwiper.PageChanged, m_OnPageChanged);
        base.Hide();
    }

    private EventTaskState Record()
    {
        return eventRecord ?? new EventTaskState();
    }

    // Null before the server has named the event's configuration.
    private RecruitEventPrototype Config()
    {
        if (Record().configId == 0)
            return null;
        RecruitEventPrototype config = Record().config as RecruitEventPrototype;
        if (config == null)
            LogUtil.LogWarning("The recruit event names no configuration: " + WindowText.Number(Record().configId));
        return config;
    }

    // Draws left to the guaranteed one: 10 after none, 0 when the next
    // draw is the guaranteed one.
    public static int DrawsToGuarantee(int drawCount)
    {
        int g = GuaranteeCycle - (drawCount + 1) % GuaranteeCycle;
        if (drawCount > 0 && g == GuaranteeCycle)
            g = 0;
        return g;
    }

    public void Redraw()
    {
        EventTaskState record = Record();
        bool free = record.state > 0;
        EventWindows.Show(freeMark, free);
        EventWindows.Show(freeCountdownLabel, !free);
        int g = DrawsToGuarantee(record.count);
        EventWindows.Show(flagOnMark, record.sixth != 0);
        EventWindows.Show(flagOffMark, record.sixth == 0);
        EventWindows.Show(guaranteeCountMark, g != 0);
        EventWindows.Show(guaranteedMark, g == 0);
        WindowText.SetText(guaranteeLabel, WindowText.Number(g));
        WindowText.SetText(firstCountLabel, WindowText.Number(record.fifth));
        WindowText.SetText(secondCountLabel, WindowText.Number(record.secondCount));
        object currency = PlayerAttributeStore.Instance.GetValue(CurrencyAttribute);
        WindowText.SetText(currencyLabel, currency != null
                                              ? System.Convert.ToString(currency, System.Globalization.CultureInfo.InvariantCulture)
                                              : null);
        RecruitEventPrototype config = Config();
        UITextWidget[] pools = { poolLabel1, poolLabel2, poolLabel3, poolLabel4 };
        for (int i = 0; i < pools.Length; i++)
            WindowText.SetText(pools[i], config != null ? config.PoolNames(i) : null);
        WindowText.SetText(startDateLabel, WindowText.Format(EventWindows.DateFormat, startDate));
        WindowText.SetText(endDateLabel, WindowText.Format(EventWindows.DateFormat, endDate));
    }

    // Earlier models go with their effects: a second build would otherwise
    // stack a second row of pages on the first.
    public void BuildHeroPages()
    {
        StopEffects();
        RecruitEventPrototype config = Config();
        if (modelRoot == null)
            return;
        WindowList.DestroyCells<HeroPageSwiper>(modelRoot.gameObject);
        modelRoot.transform.localPosition = new Vector3(0f, modelRoot.transform.localPosition.y,
                                                        modelRoot.transform.localPosition.z);
        if (config == null)
            return;
        List<int> heroes = config.HeroIds;
        for (int i = 0; i < heroes.Count; i++)
        {
            HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(heroes[i]);
            if (hero == null)
            {
                LogUtil.LogWarning("A recruit page names no hero: " + WindowText.Number(heroes[i]));
                continue;
            }
            if (i == 0)
                WindowText.SetText(heroNameLabel, hero.Name);
            Vector3 size = HeroRecordTraits.ModelScale(hero);
            GameObject model = HeroViews.AddModel(modelRoot.gameObject, hero,
                                                  new Vector3(ModelShrink * size.x, ModelShrink * size.y, size.z),
                                                  new Vector3(PageWidth * i, ModelY, ModelZ));
            if (model == null)
                continue;
            HeroPageSwiper swiper = model.AddComponent<HeroPageSwiper>();
            swiper.Init(heroes[i], i + 1, heroes.Count);
            FitCollider(model);
            int handle = EffectManager.Instance.PlayEffectOn(ModelEffect, model, null);
            effectHandles.Add(handle);
        }
    }

    // The collider keeps one size in window units whatever the model's scale.
    public static BoxCollider FitCollider(GameObject model)
    {
        Vector3 scale = model.transform.localScale;
        float sx = scale.x != 0f ? scale.x : 1f;
        float sy = scale.y != 0f ? scale.y : 1f;
        BoxCollider box = model.GetComponent<BoxCollider>();
        if (box == null)
            box = model.AddComponent<BoxCollider>();
        box.size = new Vector3(ColliderWidth / sx, ColliderHeight / sy, 1f);
        box.center = new Vector3(0f, ColliderCentreY / sy, 0f);
        return box;
    }

    public void StopEffects()
    {
        if (effectHandles == null)
            return;
        foreach (int handle in effectHandles)
            EffectManager.Instance.StopEffect(handle);
        effectHandles.Clear();
    }

    public void UpdateCountdowns()
    {
        EventTaskState record = Record();
        long now = TimeHelper.Instance.ServerTimeMs;
        bool running = now <= record.end;
        EventWindows.Show(endCountdownLabel, running);
        if (running)
            WindowText.SetText(endCountdownLabel, TimeHelper.Instance.FormatCountdown((record.end - now) / 1000));
        if (record.state > 0)
            return;
        long left = record.value - now;
        if (left <= 0)
        {
            EventWindows.Show(freeMark, true);
            EventWindows.Show(freeCountdownLabel, false);
            record.state = 1;
            WindowText.SetText(freeCountdownLabel, ReadyText);
        }
        else
        {
            WindowText.SetText(freeCountdownLabel, TimeHelper.Instance.FormatCountdown(left / 1000));
            EventWindows.Show(freeMark, false);
            EventWindows.Show(freeCountdownLabel, true);
        }
    }

    public void OnFreeDrawClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventsManager != null && Record().state == 1)
            eventsManager.SendDraw(0, 0);
    }

    public void OnDrawClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventsManager != null)
            eventsManager.SendDraw(1, 0);
    }

    public void OnHelpClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, HelpTextWindow.WindowType, new object[] { WindowText.Text(HelpText) });
    }

    public void OnRecruitDataChanged(Notification notification)
    {
        LogUtil.Log(DataLogText);
        Redraw();
    }

    public void OnDrawResult(Notification notification)
    {
        LogUtil.Log(DrawLogText);
        RebuildLog(true);
    }

    // The page number arrives as the swiper boxed it.
    public void OnPageChanged(Notification notification)
    {
        int k = WindowText.IntOr(notification.Data, -1);
        RecruitEventPrototype config = Record().configId != 0 ? Record().config as RecruitEventPrototype : null;
        if (config == null || k < 1 || k > config.HeroIds.Count)
            return;
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(config.HeroIds[k - 1]);
        if (hero != null)
            WindowText.SetText(heroNameLabel, hero.Name);
    }

    public void RebuildLog(bool clear)
    {
        if (logScroll == null)
            return;
        if (clear)
            ClearLog();
        List<EventTaskState> log = eventsManager != null ? eventsManager.taskStates : null;
        if (log != null && logPrefab != null)
        {
            for (int i = 0; i < log.Count; i++)
            {
                GameObject row = UITools.AddChild(logScroll.gameObject, logPrefab);
                if (row == null)
                    continue;
                RecruitLogCell cell = row.GetComponent<RecruitLogCell>();
                if (cell != null)
                    cell.SetData(i, log[i]);
                row.transform.localPosition = new Vector3(0f, -LogStep * i + LogTop, LogZ);
            }
        }
        logScroll.ResetPosition();
    }

    public void ClearLog()
    {
        if (logScroll.transform.childCount == 0)
            return;
        List<GameObject> rows = new List<GameObject>();
        foreach (Transform child in logScroll.transform)
            rows.Add(child.gameObject);
        foreach (GameObject row in rows)
            Object.DestroyImmediate(row);
        logScroll.SetDragAmount(0f, 0f, false);
        logScroll.transform.localPosition = savedLogPosition;
        UIWidgetPanel panel = logScroll.GetComponent<UIWidgetPanel>();
        if (panel != null)
            panel.clipRange = savedClipRange;
    }
}
