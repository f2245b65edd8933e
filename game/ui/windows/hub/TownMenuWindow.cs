using NexilEngine;

// The way back from a tower battle (type 160, opened with [mode]): the floor
// fought, the player's fight value, and five destinations in the town, the
// last behind level 18. Mode 1 names the challenge's current floor, any
// other mode the timed entry fought last.
public class TownMenuWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window160;
    public const int CurrentRecordMode = 1;
    public const int GatedLevel = 18;
    public const int FirstShowSound = 1031369;
    public const int SecondShowSound = 103192;
    public const int SecondHideSound = 103185;

    public GameObject button55;
    public UITextWidget nameLabel;
    public UITextWidget attributeLabel;
    public GameObject button11;
    public GameObject button9;
    public GameObject button30;
    public GameObject button52;
    public FeatureManager534 stageManager;
    public int mode;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        stageManager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        ButtonEvent.OnClick(button55, OnChallenge);
        ButtonEvent.OnClick(button11, OnHeroes);
        ButtonEvent.OnClick(button9, OnLineup);
        ButtonEvent.OnClick(button30, OnEquipment);
        ButtonEvent.OnClick(button52, OnGated);
        base.Show();
    }

    public override void SetShown(object data)
    {
        OpenData.TryInt(data, 0, out mode);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        BasePrototype record = FoughtRecord(stageManager, mode);
        if (nameLabel != null && record != null)
            nameLabel.text = record.Name ?? string.Empty;
        if (attributeLabel != null)
            attributeLabel.text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue);
    }

    // The challenge's current floor in mode 1, else the timed entry entered.
    public static BasePrototype FoughtRecord(FeatureManager534 manager, int openMode)
    {
        if (manager == null)
            return null;
        return openMode == CurrentRecordMode ? manager.stage : manager.selectedStage;
    }

    protected override void OnBeforeShow()
    {
        WindowSound.Play(FirstShowSound);
    }

    protected override void OnAfterShow()
    {
        WindowSound.Play(SecondShowSound);
    }

    protected override void OnAfterHide()
    {
        WindowSound.Play(SecondHideSound);
    }


    public void OnChallenge(ButtonScript sender, object value, object arg1, object arg2)
    {
        GoToTown(EnumUIType.Window55);
    }

    public void OnHeroes(ButtonScript sender, object value, object arg1, object arg2)
    {
        GoToTown(EnumUIType.Window11);
    }

    public void OnLineup(ButtonScript sender, object value, object arg1, object arg2)
    {
        GoToTown(EnumUIType.Window9);
    }

    public void OnEquipment(ButtonScript sender, object value, object arg1, object arg2)
    {
        GoToTown(EnumUIType.Window30);
    }

    public void OnGated(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Require(GatedLevel))
            GoToTown(EnumUIType.Window52);
    }

    private void GoToTown(EnumUIType window)
    {
        // The runs the fight used, for the tower window.
        if (stageManager != null)
            stageManager.RequestStateQuietly();
        IGameHost main = GameHost.Current;
        if (main != null)
            main.GoToScene(SceneRegistry.TownScene, (int)window, new object[0]);
    }
}
