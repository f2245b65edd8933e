// The one process-wide table of pool groups, made when first touched.
public static class PoolRegistry
{
    public static readonly PoolGroupTable Groups;

    static PoolRegistry()
    {
        Groups = new PoolGroupTable();
    }
}
