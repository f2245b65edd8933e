using System;
using System.IO;
using System.Reflection;
using NexilEngine;

// Small file, clipboard and web access, and random numbers.
public static partial class UITools
{
    // The non-public static property of the engine's GUI utility that holds
    // the system copy buffer.
    private const string kCopyBufferPropertyName = "systemCopyBuffer";

    private static readonly char[] kUnsafeFileNameChars = { '/', '\\', '\0' };

    private static PropertyInfo s_CopyBufferProperty;
    private static bool s_CopyBufferLookedUp;

    // False on the web players, which have no files.
    public static bool canAccessFiles
    {
        get
        {
            RuntimePlatform platform = Application.platform;
            return platform != RuntimePlatform.WindowsWebPlayer && platform != RuntimePlatform.OSXWebPlayer;
        }
    }

    // A file name that stays directly inside the persistent data folder: not
    // empty, without separators or NUL, and neither "." nor "..".
    public static bool IsPlainFileName(string fileName)
    {
        if (string.IsNullOrEmpty(fileName) || fileName == "." || fileName == "..")
            return false;
        return fileName.IndexOfAny(kUnsafeFileNameChars) < 0;
    }

    // Writes the bytes to the file of that name in the persistent data
    // folder; null bytes delete the file. False when files cannot be
    // accessed, the name would leave the folder, or the file cannot be
    // created (the reason goes to the debug overlay).
    public static bool SaveFile(string fileName, byte[] bytes)
    {
        if (!canAccessFiles)
            return false;
        string path = PersistentPath(fileName);
        if (path == null)
            return false;
        if (bytes == null)
        {
            if (File.Exists(path))
                File.Delete(path);
            return true;
        }
        FileStream file;
        try
        {
            file = File.Create(path);
        }
        catch (Exception e)
        {
            UIDebugOverlay.Log(e.Message);
            return false;
        }
        using (file)
            file.Write(bytes, 0, bytes.Length);
        return true;
    }

    // Every byte of the file of that name in the persistent data folder;
    // none when files cannot be accessed, the name would leave the folder or
    // the file does not exist.
    public static byte[] LoadFile(string fileName)
    {
        if (!canAccessFiles)
            return null;
        string path = PersistentPath(fileName);
        if (path == null || !File.Exists(path))
            return null;
        return File.ReadAllBytes(path);
    }

    // The path of the file in the persistent data folder, or null (with an
    // overlay line) for a name that would reach outside it.
    private static string PersistentPath(string fileName)
    {
        if (!IsPlainFileName(fileName))
        {
            UIDebugOverlay.Log("Refused the file name " + PathQuote + fileName + PathQuote +
                               ": only plain names inside the persistent data folder are allowed.");
            return null;
        }
        return Application.persistentDataPath + PathSeparator + fileName;
    }

    // The system copy buffer; none (and writes do nothing) while the GUI
    // utility has no such property.
    public static string clipboard
    {
        get
        {
            PropertyInfo property = CopyBufferProperty();
            return property != null ? property.GetValue(null, null) as string : null;
        }
        set
        {
            PropertyInfo property = CopyBufferProperty();
            if (property != null)
                property.SetValue(null, value, null);
        }
    }

    private static PropertyInfo CopyBufferProperty()
    {
        if (!s_CopyBufferLookedUp)
        {
            s_CopyBufferLookedUp = true;
            s_CopyBufferProperty =
                typeof(GUIUtility).GetProperty(kCopyBufferPropertyName, BindingFlags.NonPublic | BindingFlags.Static);
        }
        return s_CopyBufferProperty;
    }

    public static WWW OpenUrl(string url)
    {
        return new WWW(url);
    }

    // Posts the form when one is given.
    public static WWW OpenUrl(string url, WebForm form)
    {
        return form == null ? new WWW(url) : new WWW(url, form);
    }

    // From min to max, both included.
    public static int RandomInclusive(int min, int max)
    {
        if (min == max)
            return min;
        return NexilEngine.Random.Range(min, max + 1);
    }
}
