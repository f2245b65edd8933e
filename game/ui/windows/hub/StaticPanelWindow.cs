// A window with no behaviour of its own (type 161): the second waiting
// window, whose prefab covers the screen so that nothing below takes a
// touch. It opens and closes without a sound.
public class StaticPanelWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.NetWaitingSecond;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void OnBeforeHide()
    {
    }

    protected override void OnBeforeShow()
    {
    }
}
