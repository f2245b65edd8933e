using NexilEngine;

// A picture, a title and a text from a scripted battle or story step (type
// 113), with one button that takes the player to a game state and window.
// Open data: target state (int), target window (EnumUIType), picture
// sprite name, title, body.
public class FeatureIntroWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window113;
    // The state whose target is shown over nothing else: the other windows
    // close as the player goes.
    public const int ExclusiveState = 3;

    public GameObject goButton;
    public UISpriteWidget pictureSprite;
    public UITextWidget titleLabel;
    public UITextWidget textLabel;
    public int windowTarget;
    public int sceneTarget;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The busy flag stays set after the window closes: it belongs to the
    // scene, and the game clears it when the scene is left.
    public override void Show()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.BattleBusy = true;
        ButtonEvent.OnClick(goButton, OnGo);
        base.Show();
    }

    // An element that does not read leaves its field as it was, logged by
    // the reader, so a faulty script step still shows a closable window.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
        {
            int value;
            if (OpenData.TryInt(data, 0, out value))
                sceneTarget = value;
            EnumUIType target;
            if (OpenData.TryEnum(data, 1, out target))
                windowTarget = (int)target;
            else if (OpenData.TryInt(data, 1, out value))
                windowTarget = value;
            if (pictureSprite != null)
                AtlasHelper.SetSprite(pictureSprite, OpenData.Text(data, 2));
            WindowText.SetText(titleLabel, OpenData.Text(data, 3));
            WindowText.SetText(textLabel, OpenData.Text(data, 4));
        }
        base.SetShown(data);
    }

    // The others close before the target opens: the window manager records
    // an opening at once, and the target must survive the exclusive state.
    public void OnGo(ButtonScript sender, object value, object arg1, object arg2)
    {
        IGameHost main = GameHost.Current;
        if (sceneTarget == ExclusiveState)
            UIManager.Instance.CloseWindowsExcept(new[] { WindowType });
        if (sceneTarget != 0 && windowTarget != (int)WindowType && (object)main != null)
            main.GoToSceneEx(sceneTarget, windowTarget, false, new object[0]);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
