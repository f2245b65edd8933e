using System.Collections.Generic;

// The sample game's configuration tables, in the formats the configuration
// loader reads.
public static class SampleGameContent
{
    // Every file by its name.
    public static Dictionary<string, string> Files()
    {
        return new Dictionary<string, string>();
    }
}
