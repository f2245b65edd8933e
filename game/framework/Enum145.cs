// A two-way mode that a window keeps, mirrors in a static flag (0 for First,
// 1 for Second) and posts as notification data when it is set.
public enum Enum145
{
    First = 1,
    Second = 2
}
