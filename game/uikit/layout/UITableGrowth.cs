// Which way a table's rows go.
public enum UITableGrowth
{
    Down,
    Up,
}
