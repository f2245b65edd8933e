// The two talisman categories of the compose window's tabs.
public enum EnumTalismanTab
{
    First = 1,
    Second = 2,
}
