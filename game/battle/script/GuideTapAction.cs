using System.Xml;
using NexilEngine;

// Shows the guide window's tap guide and waits for a tap anywhere on the
// screen. It has no countdown; while the guide manager is not ready it
// retries each frame, without limit.
public class GuideTapAction : ScriptAction
{
    public const string ReportIdAttribute = GuideOperationAction.GuideIdAttribute;

    public GuideTextSetup textSetup;
    public FeatureManager420 manager;
    public int reportId;
    public bool shown;
    public bool done;
    public bool deferred;

    public GuideTapAction()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
    }

    public override void Init(XmlElement element)
    {
        GuideTextSetup setup = new GuideTextSetup();
        setup.dim = ScriptXml.YesNo(element, GuideOperationAction.DimAttribute, true);
        setup.textShown = ScriptXml.YesNo(element, GuideOperationAction.TextShownAttribute, false);
        reportId = ScriptXml.Int(element, ReportIdAttribute, 0);
        if (setup.textShown)
        {
            setup.textFacing = ScriptXml.YesNo(element, GuideOperationAction.TextFacingAttribute, true);
            setup.text = ScriptXml.Text(element, GuideOperationAction.TextAttribute, string.Empty);
            setup.textBoxHeight = ScriptXml.Float(element, GuideOperationAction.TextHeightAttribute, 100f);
            setup.textBoxPosition = GuideOperationAction.Pair(element, GuideOperationAction.TextPositionAttribute);
            setup.secondElementPosition = GuideOperationAction.Pair(element, GuideOperationAction.SecondPositionAttribute);
        }
        setup.tapGuide = true;
        textSetup = setup;
        base.Init(element);
    }

    protected override void OnStart()
    {
        if (manager != null && manager.guideReady)
        {
            shown = true;
            deferred = false;
            GuideWindows.Close(GuideWindows.PopupWindow);
            GuideWindows.Close(GuideWindows.GuideMask);
            UIManager.Instance.OpenWindow(false, (EnumUIType)GuideWindows.GuideMask, new object[0]);
            IGuideMask window = GuideWindows.FindGuideWindow();
            if (window != null && textSetup != null)
                window.ShowTapGuide(textSetup);
            manager.ReportGuideStep(reportId);
        }
        else
        {
            deferred = true;
        }
        base.OnStart();
    }

    // Replaces the countdown: the first press after the guide shows ends it.
    public override void Update(float deltaTime)
    {
        if (deferred)
            OnStart();
        if (!done && shown && Input.GetMouseButtonDown(0))
        {
            done = true;
            GuideWindows.Close(GuideWindows.GuideMask);
            Unregister();
            Finish();
        }
    }
}
