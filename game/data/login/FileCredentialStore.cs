using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

// The credential store of a desktop build: one file per key in a folder of
// the application's home that only the user may enter (0700), each file
// readable by the user alone (0600). A value is written to a fresh file that
// is restricted before it holds anything and then moved over the old one, so
// that the secret never sits in a file others can read.
public class FileCredentialStore : ICredentialStore
{
    public const string FolderName = "credentials";
    public const int FileMode = 0x180; // 0600
    public const int FolderMode = 0x1C0; // 0700

    private readonly string m_Folder;

    public FileCredentialStore(string folder)
    {
        if (string.IsNullOrEmpty(folder))
            throw new ArgumentException("The credential store needs a folder");
        m_Folder = folder;
    }

    // <config home>/nexil/credentials: XDG_CONFIG_HOME (which the player points
    // at its documents folder), else ~/.config.
    public static string DefaultFolder()
    {
        string home = Environment.GetEnvironmentVariable("XDG_CONFIG_HOME");
        if (string.IsNullOrEmpty(home))
            home = Path.Combine(Environment.GetFolderPath(Environment.SpecialFolder.Personal), ".config");
        return Path.Combine(Path.Combine(home, "nexil"), FolderName);
    }

    public string Folder
    {
        get { return m_Folder; }
    }

    public string Get(string key)
    {
        string path = PathOf(key);
        try
        {
            if (!File.Exists(path))
                return string.Empty;
            return File.ReadAllText(path, Encoding.UTF8);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("The credential store cannot read a value: " + exception.GetType().Name);
            return string.Empty;
        }
    }

    // The old value stays whole until the new one has reached the disk and
    // taken its name in one rename (AtomicFile): a kill or a full disk while
    // writing never leaves the key without a value, or with half of one.
    public void Put(string key, string value)
    {
        string path = PathOf(key);
        try
        {
            Directory.CreateDirectory(m_Folder);
            Restrict(m_Folder, FolderMode);
            AtomicFile.Replace(path, Encoding.UTF8.GetBytes(value ?? string.Empty), temporary => Restrict(temporary, FileMode));
        }
        catch (Exception exception)
        {
            // The message names the failure, never the value.
            LogUtil.LogError("The credential store cannot write a value: " + exception.GetType().Name);
        }
    }

    // A key becomes a file name of letters and digits only, so that no key
    // can name a path outside the folder.
    private string PathOf(string key)
    {
        StringBuilder name = new StringBuilder();
        foreach (char c in key ?? string.Empty)
        {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                name.Append(c);
            else
                name.Append('_').Append(((int)c).ToString("x4", System.Globalization.CultureInfo.InvariantCulture));
        }
        if (name.Length == 0)
            name.Append('_');
        return Path.Combine(m_Folder, name.ToString());
    }

    private static void Restrict(string path, int mode)
    {
        if (Environment.OSVersion.Platform != PlatformID.Unix)
            return;
        if (chmod(path, mode) != 0)
            throw new IOException("chmod failed");
    }

    [DllImport("libc", SetLastError = true)]
    private static extern int chmod(string path, int mode);
}
