// Told of an action's state: the action and the state it reports.
public delegate void ActionStateChangedHandler(IAction action, EnumActionState state);
