using NexilEngine;

// The windows the checks' tests build: each class its own name, as the
// checks name windows by class.
internal abstract class FixtureWindow : BaseWindow
{
    public EnumUIType type;

    public override EnumUIType GetUIType()
    {
        return type;
    }
}

internal sealed class OpenerWindow : FixtureWindow
{
}

internal sealed class ChildWindow : FixtureWindow
{
}

internal sealed class CoverWindow : FixtureWindow
{
    public GameObject closeButton;
}
