// The kind of an official event's kind action; each kind sends its own text.
public enum EnumEventClaimKind
{
    None = 0,
    First = 1,
    Second = 2,
    Third = 3,
    Fourth = 4
}
