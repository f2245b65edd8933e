using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using System.Xml;

// Owns the configuration files: each has a built-in copy, shipped as a text
// resource, and may have a local copy in the data folder, which the update
// passes write (DES, Base64) and which wins while it exists. Every table, the
// text table and the receiver table are read through GetConfigText. Keeps the
// version lists and the persisted list of files still to download. Main
// thread; the lazy instance is not guarded.
public partial class ConfigVersionManager : IDownloadProgress
{
    // Put before every configuration file's name, in all three places: the
    // built-in resource, the data folder and the server.
    public const string ConfigPrefix = "config/";
    public const string VersionListName = ConfigPrefix + "ConfigVersions.xml";
    public const string ResourceVersionListName = ConfigPrefix + "ResourceVersions.xml";
    public const string TextTableName = ConfigPrefix + "Texts.xml";
    // The folder below the data folder that holds the local copies.
    public const string LocalFolder = "config";
    public const string PendingSubPath = ConfigPrefix;
    public const string DefaultPendingListFileName = "PendingDownloads.txt";
    // A version entry of this name is skipped by every pass.
    public const string ExcludedName = "#";
    public const string EmptyTableMessage = "The configuration file has no text: ";
    public const string LoadFailedMessage = "The configuration table could not be loaded: ";

    private static ConfigVersionManager s_Instance;

    public string PendingListFileName;
    public readonly Dictionary<int, ConfigVersionData> CurrentVersions = new Dictionary<int, ConfigVersionData>();
    public readonly Dictionary<int, ConfigVersionData> NewVersions = new Dictionary<int, ConfigVersionData>();
    public readonly Dictionary<int, ConfigVersionData> BuiltInVersions = new Dictionary<int, ConfigVersionData>();
    public readonly Dictionary<int, ConfigVersionData> BuiltInUpdates = new Dictionary<int, ConfigVersionData>();
    public string BaseUrl;
    // In the order added, without duplicates, never 0.
    public readonly List<int> PendingIds = new List<int>();
    public bool EncryptLocalCopies;
    public bool PreferLocalCopies;
    public int DoneCount;
    public int CurrentPercent;
    public int TotalCount;
    public float TotalSize;
    // Read a downloaded table or the text table again; given by the
    // start-up. Without them a downloaded file is read at the next start.
    public IConfigReaders readers;

    public static ConfigVersionManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new ConfigVersionManager();
            return s_Instance;
        }
    }

    public ConfigVersionManager()
    {
        EncryptLocalCopies = true;
        PreferLocalCopies = true;
        PendingListFileName = DefaultPendingListFileName;
        BaseUrl = ServerConfig.Instance.BuildAddress(0);
        try
        {
            Directory.CreateDirectory(FileUtil.GetDataFolder() + LocalFolder);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot create the configuration folder: " + exception.Message);
        }
        LoadPendingIds();
    }

    // The name of the entry's file: prefix, name, '.', extension.
    public static string GetRelativePath(ConfigVersionData entry)
    {
        return ConfigPrefix + entry.Name + FileUtil.ExtensionSeparator + entry.Extension;
    }

    public static bool IsExcluded(ConfigVersionData entry)
    {
        return entry.Name == ExcludedName || entry.FileKind == ConfigVersionData.KindIgnored;
    }

    // The local copy, decrypted and untrimmed, when there is one; else the
    // built-in copy, trimmed; null when neither can be read. A local copy
    // that does not decrypt is as good as missing: the built-in copy serves.
    public string GetConfigText(string name)
    {
        CopyBeforeReading(name);
        string localPath = FileUtil.GetDataFolder() + name;
        if (PreferLocalCopies && FileUtil.FileExists(localPath))
        {
            LogUtil.Log("Reading the local configuration copy " + name);
            string text;
            if (TryReadLocalCopy(name, localPath, out text))
                return text;
        }
        LogUtil.Log("Reading the built-in configuration copy " + name);
        return FileUtil.ReadBuiltInText(name);
    }

    // False, logged, when an encrypted copy does not decrypt. An encrypted
    // copy is Base64 text: in its plain form, as the copies are written, it
    // is decoded straight from the file's bytes; anything else is read as
    // text, as the runtime's decoder has always read it.
    private bool TryReadLocalCopy(string name, string localPath, out string text)
    {
        text = null;
        byte[] bytes = EncryptLocalCopies ? ReadBytesQuietly(localPath) : null;
        try
        {
            string plain = bytes != null ? ConfigCrypto.DesDecryptFileBytes(bytes) : null;
            if (plain != null)
            {
                text = FileUtil.WithoutByteOrderMark(plain);
                return true;
            }
        }
        catch (Exception exception)
        {
            LogDoesNotDecrypt(name, exception);
            return false;
        }
        string read = FileUtil.ReadText(localPath);
        if (!EncryptLocalCopies || read == null)
        {
            text = FileUtil.WithoutByteOrderMark(read);
            return true;
        }
        try
        {
            text = FileUtil.WithoutByteOrderMark(ConfigCrypto.DesDecrypt(read));
            return true;
        }
        catch (Exception exception)
        {
            LogDoesNotDecrypt(name, exception);
            return false;
        }
    }

    private static void LogDoesNotDecrypt(string name, Exception exception)
    {
        LogUtil.LogError("The local configuration copy " + name + " does not decrypt: " + exception.Message);
    }

    // Null when the file cannot be read: the text reading then reads it again,
    // and logs its failure as it always has.
    private static byte[] ReadBytesQuietly(string path)
    {
        try
        {
            return File.ReadAllBytes(path);
        }
        catch (Exception)
        {
            return null;
        }
    }

    // Writes the text as the local copy of the configuration file, encrypted
    // when local copies are.
    public void WriteLocalCopy(string name, string text)
    {
        FileUtil.WriteText(FileUtil.GetDataFolder() + name, EncryptLocalCopies ? ConfigCrypto.DesEncrypt(text) : text);
    }

    // Into NewVersions (the list just downloaded) or CurrentVersions; a fault
    // stops the reading, logged, and keeps the entries before it.
    public void LoadVersionList(bool isNew)
    {
        string text = GetConfigText(VersionListName);
        if (string.IsNullOrEmpty(text))
        {
            LogUtil.Log(EmptyTableMessage + VersionListName);
            return;
        }
        try
        {
            ReadVersionList(text, isNew ? NewVersions : CurrentVersions);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("The configuration version list could not be read: " + exception.Message);
        }
    }

    // The application's own list: a fault in it is not caught.
    public void LoadBuiltInVersionList()
    {
        string text = FileUtil.ReadBuiltInText(VersionListName);
        if (string.IsNullOrEmpty(text))
        {
            LogUtil.Log(EmptyTableMessage + VersionListName);
            return;
        }
        ReadVersionList(text, BuiltInVersions);
    }

    // A later entry of an id replaces the earlier.
    public static void ReadVersionList(string text, Dictionary<int, ConfigVersionData> target)
    {
        XmlNode root = ConfigXml.TableRoot(ConfigXml.Parse(text));
        foreach (XmlNode node in root.ChildNodes)
        {
            ConfigVersionData entry = new ConfigVersionData();
            entry.Load(node);
            target[entry.Id] = entry;
        }
    }

    public ConfigVersionData GetCurrentVersion(int id)
    {
        ConfigVersionData entry;
        return CurrentVersions.TryGetValue(id, out entry) ? entry : null;
    }

    public ConfigVersionData GetNewVersion(int id)
    {
        ConfigVersionData entry;
        return NewVersions.TryGetValue(id, out entry) ? entry : null;
    }

    public void AddPendingId(int id)
    {
        if (!PendingIds.Contains(id))
            PendingIds.Add(id);
    }

    public string PendingListPath
    {
        get { return FileUtil.GetDataFolder() + PendingSubPath + PendingListFileName; }
    }

    // Plain text: each id followed by ','.
    public void SavePendingIds()
    {
        StringBuilder text = new StringBuilder();
        foreach (int id in PendingIds)
            text.Append(id.ToString(CultureInfo.InvariantCulture)).Append(',');
        FileUtil.WriteText(PendingListPath, text.ToString());
    }

    // A missing file is created empty. A part that is no number counts as 0,
    // and 0 is never pending.
    public void LoadPendingIds()
    {
        string path = PendingListPath;
        if (!FileUtil.FileExists(path))
        {
            FileUtil.WriteText(path, string.Empty);
            PendingIds.Clear();
            return;
        }
        string text = FileUtil.ReadText(path);
        if (text == null)
        {
            PendingIds.Clear();
            return;
        }
        foreach (string part in text.Split(','))
        {
            int id;
            if (!int.TryParse(part, NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
                id = 0;
            if (id != 0)
                AddPendingId(id);
        }
    }
}
