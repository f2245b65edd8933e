// The kind a battle unit's property 100102 holds; a unit starts with Initial.
public enum Enum136
{
    Initial = 7
}
