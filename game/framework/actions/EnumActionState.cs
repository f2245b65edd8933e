// The state of an action (IAction). The values are those the game stores;
// there is no 2.
public enum EnumActionState
{
    // A new action.
    Ready = 0,
    Running = 1,
    Finished = 3,
    Stopped = 4
}
