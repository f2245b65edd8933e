using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text.RegularExpressions;

// The update of the local copies from the built-in copies the application
// carries (once per start, in the loading scene), and the progress text of a
// running download.
public partial class ConfigVersionManager
{
    public const string ProgressGap = "  ";
    public const string PercentSign = "%";

    // Names and extensions of version entries become paths under the data
    // folder and parts of download addresses: only these characters may.
    private static readonly Regex s_SafeName = new Regex("^[A-Za-z0-9_-]+$");

    public static bool HasSafePath(ConfigVersionData entry)
    {
        return entry.Name != null && entry.Extension != null && s_SafeName.IsMatch(entry.Name) &&
               s_SafeName.IsMatch(entry.Extension);
    }

    // Every built-in entry whose local copy is missing, or older than the
    // built-in one by the current list. A local copy the current list does
    // not know is left alone.
    public void CollectBuiltInUpdates()
    {
        BuiltInUpdates.Clear();
        foreach (KeyValuePair<int, ConfigVersionData> pair in BuiltInVersions)
        {
            ConfigVersionData entry = pair.Value;
            if (IsExcluded(entry))
                continue;
            if (!HasSafePath(entry))
            {
                LogUtil.LogError("The configuration entry " + entry.Id + " has an unsafe name: " + entry.Name);
                continue;
            }
            if (!FileUtil.FileExists(FileUtil.GetDataFolder() + GetRelativePath(entry)))
            {
                BuiltInUpdates[pair.Key] = entry;
                continue;
            }
            ConfigVersionData current = GetCurrentVersion(pair.Key);
            if (current != null && entry.Version > current.Version)
                BuiltInUpdates[pair.Key] = entry;
        }
    }

    // Writes the collected built-in copies and both version lists as local
    // copies; false when there was nothing to copy. An entry without a
    // built-in copy is skipped: an empty local copy would hide every later
    // built-in version of it.
    public bool CopyBuiltInUpdates()
    {
        LogUtil.Log("Built-in configuration updates: " + BuiltInUpdates.Count.ToString(CultureInfo.InvariantCulture));
        if (BuiltInUpdates.Count == 0)
            return false;
        foreach (ConfigVersionData entry in BuiltInUpdates.Values)
        {
            if (IsExcluded(entry))
                continue;
            string name = GetRelativePath(entry);
            string text = FileUtil.ReadBuiltInText(name);
            if (text == null)
            {
                LogUtil.LogError("No built-in copy of " + name + "; its local copy stays as it is");
                continue;
            }
            WriteLocalCopy(name, text);
            LogUtil.Log("Copied the built-in " + entry.Name + FileUtil.ExtensionSeparator + entry.Extension +
                        " version " + entry.Version.ToString(CultureInfo.InvariantCulture));
        }
        foreach (string list in new[] { VersionListName, ResourceVersionListName })
        {
            string text = FileUtil.ReadBuiltInText(list);
            if (text != null)
                WriteLocalCopy(list, text);
        }
        return true;
    }

    public void ResetProgress()
    {
        DoneCount = 0;
        CurrentPercent = 0;
        TotalCount = 0;
    }

    // "2/5  45%": files done of the total, and the running file's percent.
    public string GetProgressText()
    {
        return DoneCount.ToString(CultureInfo.InvariantCulture) + FileUtil.PathSeparator +
               TotalCount.ToString(CultureInfo.InvariantCulture) + ProgressGap +
               CurrentPercent.ToString(CultureInfo.InvariantCulture) + PercentSign;
    }
}
