using System.Collections.Generic;

// The base of the guide's interactive steps: while such a step runs, only
// the operations it names are let through, under its guide id and step.
public abstract class GuideStepAction : ScriptAction
{
    public List<string> permittedTargets = new List<string>();
    public int guideId;
    public int stepNumber;

    // An empty list locks nothing.
    public virtual void ApplyLock()
    {
        if (permittedTargets.Count == 0)
            return;
        FeatureManager420 manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (manager != null)
            manager.RegisterGuideLock(guideId, stepNumber, permittedTargets);
        IGameHost main = GameHost.Current;
        if (main != null)
            main.Guide.guideId = guideId;
    }

    public virtual void ReleaseLock()
    {
        FeatureManager420 manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (manager != null)
            manager.ClearGuideLocks();
    }

    public virtual int StepNumber
    {
        get { return stepNumber; }
        set { stepNumber = value; }
    }

    public virtual int GuideId
    {
        get { return guideId; }
        set { guideId = value; }
    }

    public virtual List<string> PermittedTargets
    {
        get { return permittedTargets; }
        set { permittedTargets = value; }
    }
}

// The guide window and the windows around it, as the guide actions use them.
public static class GuideWindows
{
    public const int GuideMask = 109;
    public const int DialogueWindow = 113;
    public const int PopupWindow = 155;

    public static bool IsOpen(int type)
    {
        UIManager windows = UIManager.Instance;
        return windows.openTypes.Contains((EnumUIType)type) || windows.GetWindowObject((EnumUIType)type) != null;
    }

    public static void Close(params int[] types)
    {
        foreach (int type in types)
            UIManager.Instance.CloseWindows(new EnumUIType[] { (EnumUIType)type });
    }

    // The guide mask window, when it is open.
    public static IGuideMask FindGuideWindow()
    {
        return UIManager.Instance.GetWindow<BaseWindow>((EnumUIType)GuideMask) as IGuideMask;
    }
}
