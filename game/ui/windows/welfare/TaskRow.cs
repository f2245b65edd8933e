using NexilEngine;

// One task of the task progress list: its count against its target, its
// texts and value, and a button to where the task is done until it is.
public class TaskRow : MonoBehaviour
{
    // The jumps that are no window of their own number.
    public const int EliteStagesJump = 19;
    public const int SpecialStagesJump = 20;
    public const int StagesWindow = 16;
    public const int ReturningWindowJump = 73;
    public const int LegionJump = 81;

    public TaskProgressEntry entry;
    public TaskProgressPrototype task;
    public UISpriteWidget icon;
    public UITextWidget countLabel;
    public UITextWidget targetLabel;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget valueLabel;
    public GameObject doneMark;
    public GameObject goButton;

    public void Start()
    {
        if (goButton != null)
            UIManager.Instance.AddButtonEvent(goButton, ButtonEvent.Click, OnGo, null, null);
    }

    public void SetData(TaskProgressEntry shown)
    {
        entry = shown;
        task = entry != null ? entry.GetConfig() : null;
        Refresh();
    }

    public void Refresh()
    {
        if (task == null)
            return;
        WindowText.SetText(countLabel, WindowText.Number(entry.Count));
        WindowText.SetText(targetLabel, WindowText.Number(task.RequiredCount));
        WindowText.SetText(nameLabel, task.Name ?? string.Empty);
        WindowText.SetText(descriptionLabel, task.Description ?? string.Empty);
        WindowText.SetText(valueLabel, WindowText.Number(task.ProgressValue));
        bool done = entry.IsFinished();
        GameUtil.SetActive(goButton, !done);
        GameUtil.SetActive(doneMark, done);
        AtlasHelper.SetSprite(icon, task.Icon);
    }

    public void OnGo(ButtonScript sender, object value, object arg1, object arg2)
    {
        Go(task != null ? task.Jump : 0);
    }

    public static void Go(int jump)
    {
        if (jump <= 0)
            return;
        switch (jump)
        {
            case EliteStagesJump:
                GameWindows.Current.OpenWindow(StagesWindow, true, new object[] { PveStageTab.Elite });
                break;
            case SpecialStagesJump:
                GameWindows.Current.OpenWindow(StagesWindow, true, new object[] { PveStageTab.Special });
                break;
            case ReturningWindowJump:
                GameWindows.Current.OpenWindow(ReturningWindowJump, true, new object[] { (EnumUIType)(-1) });
                break;
            case LegionJump:
                LegionManager legion = ManagerRegistry.Instance.GetManager<LegionManager>();
                if (legion != null)
                    legion.RequestLegionId((EnumUIType)LegionJump);
                break;
            default:
                GameWindows.Current.OpenWindow(jump, true, new object[0]);
                break;
        }
    }
}
