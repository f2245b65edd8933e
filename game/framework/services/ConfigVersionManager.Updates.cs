using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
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

    // The running built-in copy: its entries in order, the next to write, and
    // those not written yet by their relative paths.
    private readonly List<ConfigVersionData> m_CopyQueue = new List<ConfigVersionData>();
    private readonly Dictionary<string, ConfigVersionData> m_CopyWaiting = new Dictionary<string, ConfigVersionData>();
    private int m_CopyNext;
    private bool m_CopyRunning;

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
    // copies, all at once; false when there was nothing to copy.
    public bool CopyBuiltInUpdates()
    {
        if (!BeginBuiltInCopy())
            return false;
        ContinueBuiltInCopy(double.PositiveInfinity);
        return true;
    }

    // True from BeginBuiltInCopy until ContinueBuiltInCopy has written the
    // version lists.
    public bool BuiltInCopyRunning
    {
        get { return m_CopyRunning; }
    }

    // Queues the collected built-in copies for ContinueBuiltInCopy; false,
    // with nothing queued, when there is nothing to copy.
    public bool BeginBuiltInCopy()
    {
        LogUtil.Log("Built-in configuration updates: " + BuiltInUpdates.Count.ToString(CultureInfo.InvariantCulture));
        m_CopyQueue.Clear();
        m_CopyWaiting.Clear();
        m_CopyNext = 0;
        m_CopyRunning = false;
        if (BuiltInUpdates.Count == 0)
            return false;
        foreach (ConfigVersionData entry in BuiltInUpdates.Values)
        {
            if (IsExcluded(entry))
                continue;
            string name = GetRelativePath(entry);
            if (m_CopyWaiting.ContainsKey(name))
                continue;
            m_CopyQueue.Add(entry);
            m_CopyWaiting[name] = entry;
        }
        m_CopyRunning = true;
        return true;
    }

    // Copies queued tables until the time is spent (one at least, so that a
    // slow disk still moves on); once every table is there, writes the two
    // version lists. True when the copy is done.
    //
    // The version lists go last, and only after the tables' new names are on
    // the disk (one folder flush for all of them instead of one a file): a
    // copy cut short leaves the old lists, which still call the tables not
    // yet copied old (or, on a first start, missing), so the next start
    // collects and copies them again. Each table is replaced whole, so a cut
    // never leaves half of one.
    public bool ContinueBuiltInCopy(double milliseconds)
    {
        if (!m_CopyRunning)
            return true;
        long start = System.Diagnostics.Stopwatch.GetTimestamp();
        while (m_CopyNext < m_CopyQueue.Count)
        {
            ConfigVersionData entry = m_CopyQueue[m_CopyNext++];
            string name = GetRelativePath(entry);
            if (m_CopyWaiting.Remove(name))
                CopyBuiltInEntry(entry, name);
            if (ElapsedMilliseconds(start) >= milliseconds)
                return false;
        }
        string folder = FileUtil.GetDataFolder() + LocalFolder;
        FileUtil.FlushFolder(folder);
        foreach (string list in new[] { VersionListName, ResourceVersionListName })
        {
            string text = FileUtil.ReadBuiltInText(list);
            if (text != null)
                WriteBuiltInCopy(list, text);
        }
        FileUtil.FlushFolder(folder);
        m_CopyQueue.Clear();
        m_CopyNext = 0;
        m_CopyRunning = false;
        return true;
    }

    // A table still waiting for its copy is copied before it is read, so that
    // nothing reads an older local copy (or the built-in one of another
    // version than the lists will name) while the copy runs.
    private void CopyBeforeReading(string name)
    {
        ConfigVersionData entry;
        if (m_CopyRunning && m_CopyWaiting.TryGetValue(name, out entry))
        {
            m_CopyWaiting.Remove(name);
            CopyBuiltInEntry(entry, name);
        }
    }

    private static double ElapsedMilliseconds(long start)
    {
        return (System.Diagnostics.Stopwatch.GetTimestamp() - start) * 1000.0 / System.Diagnostics.Stopwatch.Frequency;
    }

    // An entry without a built-in copy is skipped: an empty local copy would
    // hide every later built-in version of it.
    private void CopyBuiltInEntry(ConfigVersionData entry, string name)
    {
        string text = FileUtil.ReadBuiltInText(name);
        if (text == null)
        {
            LogUtil.LogError("No built-in copy of " + name + "; its local copy stays as it is");
            return;
        }
        WriteBuiltInCopy(name, text);
        LogUtil.Log("Copied the built-in " + entry.Name + FileUtil.ExtensionSeparator + entry.Extension +
                    " version " + entry.Version.ToString(CultureInfo.InvariantCulture));
    }

    // As WriteLocalCopy, but the folder is flushed once for the whole copy,
    // and a local copy that already holds these very bytes (a copy cut short
    // at the last start got that far) is left as it is.
    private void WriteBuiltInCopy(string name, string text)
    {
        string path = FileUtil.GetDataFolder() + name;
        byte[] bytes = new UTF8Encoding(false).GetBytes(EncryptLocalCopies ? ConfigCrypto.DesEncrypt(text) : text);
        if (FileUtil.HoldsBytes(path, bytes))
            return;
        FileUtil.WriteBytesInBatch(path, bytes);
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
