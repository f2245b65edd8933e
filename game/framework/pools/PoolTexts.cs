// Names and texts the pools share: the suffix group objects carry, the
// messages their instances receive and the separator of the text forms.
internal static class PoolTexts
{
    public const string PoolSuffix = "Pool";
    public const string CloneSuffix = "(Clone)";
    public const string SpawnedMessage = "OnSpawned";
    public const string DespawnedMessage = "OnDespawned";
    public const string Separator = ", ";
    public const string InstanceNumberFormat = "#000";

    public static string Join<T>(System.Collections.Generic.IEnumerable<T> items, System.Func<T, string> text)
    {
        System.Text.StringBuilder joined = new System.Text.StringBuilder();
        foreach (T item in items)
        {
            if (joined.Length > 0)
                joined.Append(Separator);
            joined.Append(text(item));
        }
        return joined.ToString();
    }
}
