using System.Xml;
using NexilEngine;

// Points the player at one operation through the guide window and waits
// until it is done: a window opens (mode 1), a guide event is raised (mode
// 2) or a window closes (mode 3). It has no countdown; while the guide
// manager is not ready it retries each frame, and after half a second of
// waiting it makes the manager ready itself.
public class GuideOperationAction : GuideStepAction
{
    public const string ReportAtFinishAttribute = "ReportAtFinish";
    public const string ReportAtStartAttribute = "ReportAtStart";
    public const string MarkerShownAttribute = "MarkerShown";
    public const string MarkerValueAttribute = "Marker";
    public const string CentreAttribute = "Centre";
    public const string SizeAttribute = "Size";
    public const string ModeAttribute = "Mode";
    public const string TargetAttribute = "Target";
    public const string SkipCheckAttribute = "SkipCheck";
    public const string FormationSlotAttribute = "Slot";
    public const string PermittedAttribute = "Permitted";
    public const string GuideIdAttribute = "GuideId";
    public const string WindowTypeAttribute = "Window";
    public const string TextShownAttribute = "TextShown";
    public const string DimAttribute = "Dim";
    public const string ScalingAttribute = "Scaling";
    public const string OffsetsAttribute = "Offsets";
    public const string EffectAttribute = "Effect";
    public const string TextFacingAttribute = "TextFacing";
    public const string TextAttribute = "Text";
    public const string TextHeightAttribute = "TextHeight";
    public const string TextPositionAttribute = "TextPosition";
    public const string SecondPositionAttribute = "SecondPosition";

    public const int WindowOpensMode = 1;
    public const int GuideEventMode = 2;
    public const int WindowClosesMode = 3;
    public const float ForceAfter = 0.5f;
    public const float InputLock = 0.5f;
    private static readonly int[] kClosedAtStart = { 155, 182, 200 };

    public GuideMaskSetup maskSetup;
    public FeatureManager420 manager;
    public bool reportAtFinish;
    public bool reportAtStart;
    public int windowType;
    public int mode;
    public int targetId;
    public bool observing;
    public bool done;
    public int skipCheck;
    public int formationSlot;
    public bool forced;
    public bool deferred;
    public float waited;

    private readonly NotificationHandler m_OnList;
    private readonly NotificationHandler m_OnClosedList;
    private readonly NotificationHandler m_OnGuideEvent;

    public GuideOperationAction()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        m_OnList = OnList;
        m_OnClosedList = OnClosedList;
        m_OnGuideEvent = OnGuideEvent;
    }

    public override void Init(XmlElement element)
    {
        GuideMaskSetup setup = new GuideMaskSetup();
        reportAtFinish = ScriptXml.YesNo(element, ReportAtFinishAttribute, false);
        reportAtStart = ScriptXml.YesNo(element, ReportAtStartAttribute, false);
        setup.markerShown = ScriptXml.YesNo(element, MarkerShownAttribute, false);
        if (setup.markerShown)
            setup.markerValue = ScriptXml.Int(element, MarkerValueAttribute, 0);
        float[] centre = ScriptXml.Floats(element, CentreAttribute, 3, null);
        if (centre != null)
            setup.highlightCentre = new Vector3(centre[0], centre[1], centre[2]);
        float[] size = ScriptXml.Floats(element, SizeAttribute, 2, null);
        if (size != null)
            setup.highlightSize = new Vector2(size[0], size[1]);
        mode = ScriptXml.Int(element, ModeAttribute, 0);
        targetId = ScriptXml.Int(element, TargetAttribute, 0);
        stepNumber = targetId;
        skipCheck = ScriptXml.Int(element, SkipCheckAttribute, 0);
        formationSlot = ScriptXml.Int(element, FormationSlotAttribute, 0);
        permittedTargets = ScriptXml.Texts(element, PermittedAttribute, ',');
        guideId = ScriptXml.Int(element, GuideIdAttribute, 0);
        windowType = ScriptXml.Int(element, WindowTypeAttribute, 0);
        setup.textShown = ScriptXml.YesNo(element, TextShownAttribute, false);
        setup.dim = ScriptXml.YesNo(element, DimAttribute, true);
        setup.scalingMode = ScriptXml.Int(element, ScalingAttribute, 2);
        setup.screenOffsets = ScriptXml.Floats(element, OffsetsAttribute, 4, new float[4]);
        setup.highlightEffect = ScriptXml.YesNo(element, EffectAttribute, true);
        if (setup.textShown)
        {
            setup.textFacing = ScriptXml.YesNo(element, TextFacingAttribute, true);
            setup.text = ScriptXml.Text(element, TextAttribute, string.Empty);
            setup.textBoxHeight = ScriptXml.Float(element, TextHeightAttribute, 100f);
            setup.textBoxPosition = Pair(element, TextPositionAttribute);
            setup.secondElementPosition = Pair(element, SecondPositionAttribute);
        }
        maskSetup = setup;
        base.Init(element);
    }

    internal static Vector2 Pair(XmlElement element, string name)
    {
        float[] pair = ScriptXml.Floats(element, name, 2, null);
        return pair != null ? new Vector2(pair[0], pair[1]) : Vector2.zero;
    }

    private bool GuideReady
    {
        get { return manager != null && manager.guideReady; }
    }

    protected override void OnStart()
    {
        if (IsAlreadyDone())
            return;
        if (!GuideReady && !forced)
        {
            deferred = true;
            base.OnStart();
            return;
        }
        deferred = false;
        if (!observing)
        {
            NotificationCenter center = NotificationCenter.Instance;
            if (mode == WindowOpensMode)
            {
                center.AddObserver(UIManager.WindowOpened, m_OnList);
                center.AddObserver(UIManager.WindowsLoaded, m_OnList);
            }
            else if (mode == GuideEventMode)
            {
                center.AddObserver(GuideNotice.Name, m_OnGuideEvent);
            }
            observing = true;
            // A loaded window's close names it alone; a batch names every type of the call.
            center.AddObserver(UIManager.WindowClosed, m_OnClosedList);
            center.AddObserver(UIManager.WindowsClosed, m_OnClosedList);
        }
        if (reportAtStart && manager != null)
            manager.ReportGuideProgress();
        if (windowType != 0 && mode != GuideEventMode && GuideWindows.IsOpen(windowType))
        {
            Complete();
            return;
        }
        GuideWindows.Close(kClosedAtStart);
        if (maskSetup != null)
        {
            IGuideMask window = GuideWindows.IsOpen(GuideWindows.GuideMask) ? GuideWindows.FindGuideWindow() : null;
            if (window != null)
                window.ShowOperationGuide(maskSetup);
            else
                UIManager.Instance.OpenWindow(false, (EnumUIType)GuideWindows.GuideMask, new object[] { maskSetup });
        }
        ApplyLock();
        IGameHost main = GameHost.Current;
        if (main != null)
            main.LockInput(InputLock);
        if (manager != null)
            manager.ReportGuideStep(guideId);
    }

    // Replaces the countdown: only retries a deferred start.
    public override void Update(float deltaTime)
    {
        if (!deferred || forced)
            return;
        OnStart();
        if (!deferred)
            return;
        waited += Time.deltaTime;
        if (waited > ForceAfter)
        {
            forced = true;
            if (manager != null)
                manager.guideReady = true;
            OnStart();
        }
    }

    private bool Listening(Notification notification)
    {
        return observing && !done && notification != null;
    }

    private void OnList(Notification notification)
    {
        if (Listening(notification) && mode == WindowOpensMode && ScriptXml.ListHolds(notification.Data, targetId))
            Complete();
    }

    private void OnClosedList(Notification notification)
    {
        if (Listening(notification) && mode == WindowClosesMode && ScriptXml.ListHolds(notification.Data, targetId))
            Complete();
    }

    private void OnGuideEvent(Notification notification)
    {
        if (Listening(notification) && notification.Data is EnumGuideEvent && (int)(EnumGuideEvent)notification.Data == targetId)
            Complete();
    }

    // The step is done already when the formation slot it fills holds a hero.
    public bool IsAlreadyDone()
    {
        if (done)
            return true;
        if (skipCheck == 1 && formationSlot >= 1)
        {
            FeatureManager517 formations = ManagerRegistry.Instance.GetManager<FeatureManager518>();
            System.Collections.Generic.List<long> lineup = formations != null ? formations.GetLineup() : null;
            if (lineup != null && formationSlot < lineup.Count && lineup[formationSlot] != 0)
                Complete();
        }
        return done;
    }

    public void Complete()
    {
        IGameHost main = GameHost.Current;
        bool reported = main == null || main.Guide.state != GuideRecord.StateUnreported;
        if (reportAtFinish && reported && manager != null)
            manager.ReportGuideProgress();
        GuideWindows.Close(GuideWindows.GuideMask);
        done = true;
        Unregister();
        Finish();
    }

    public override void Unregister()
    {
        RemoveObservers();
        base.Unregister();
    }

    // A stopped step hears no more notifications: a later one must not close
    // the guide window of another step or report progress.
    protected override void OnStop()
    {
        GuideWindows.Close(GuideWindows.GuideMask);
        RemoveObservers();
        base.OnStop();
    }

    private void RemoveObservers()
    {
        if (!observing)
            return;
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(UIManager.WindowOpened, m_OnList);
        center.RemoveObserver(UIManager.WindowsLoaded, m_OnList);
        center.RemoveObserver(GuideNotice.Name, m_OnGuideEvent);
        center.RemoveObserver(UIManager.WindowClosed, m_OnClosedList);
        center.RemoveObserver(UIManager.WindowsClosed, m_OnClosedList);
        observing = false;
    }
}
