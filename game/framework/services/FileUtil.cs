using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using System.Xml;
using NexilEngine;

// Small file, text and byte helpers: where the game keeps its writable files,
// whole-file reads and writes that never throw, the built-in text resources,
// number-list splitters, display widths and big-endian or native byte
// packing. Main thread.
public static class FileUtil
{
    public const char PathSeparator = '/';
    public const char ExtensionSeparator = '.';
    // Appended to the application folder's parent on the device.
    public const string AppFolderSuffix = "/Documents";
    // Stands for a missing or empty value of GetValueOrDefault.
    public const string MissingValue = "0";
    // ParseXmlTable: the element whose children are the rows, and the
    // attribute that names each cell of a row.
    public const string XmlTablePath = "/table";
    public const string XmlTableKeyAttribute = "key";
    public const int MaxNameWidth = 12;

    private const int kPlatformIPhone = 8;

    public static string GetDataFolder()
    {
        return Application.persistentDataPath + PathSeparator;
    }

    // On the device the folder beside the application bundle; elsewhere the
    // engine's data folder.
    public static string GetAppFolder()
    {
        string dataPath = Application.dataPath;
        if ((int)Application.platform != kPlatformIPhone)
            return dataPath;
        string path = dataPath.Length >= 5 ? dataPath.Substring(0, dataPath.Length - 5) : string.Empty;
        int cut = path.LastIndexOf(PathSeparator);
        if (cut >= 0)
            path = path.Substring(0, cut);
        return path + AppFolderSuffix;
    }

    public static string GetFileName(string path)
    {
        int cut = path.LastIndexOf(PathSeparator);
        return cut >= 0 ? path.Substring(cut + 1) : path;
    }

    public static bool FileExists(string path)
    {
        return File.Exists(path);
    }

    // Null (logged) when the file cannot be read.
    public static byte[] ReadBytes(string path)
    {
        try
        {
            using (FileStream stream = new FileStream(path, FileMode.Open, FileAccess.Read))
            {
                byte[] bytes = new byte[checked((int)stream.Length)];
                int read = 0;
                while (read < bytes.Length)
                {
                    int got = stream.Read(bytes, read, bytes.Length - read);
                    if (got <= 0)
                        throw new EndOfStreamException("The file ended early: " + path);
                    read += got;
                }
                return bytes;
            }
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot read the file: " + exception.Message);
            return null;
        }
    }

    // Replaces the file whole (AtomicFile); a failure is logged and leaves
    // the old file.
    public static void WriteBytes(string path, byte[] bytes)
    {
        try
        {
            AtomicFile.Replace(path, bytes);
            iPhone.SetNoBackupFlag(path);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot write the file: " + exception.Message);
        }
    }

    // As WriteBytes, but the folder's entry is left for FlushFolder, which
    // a batch of writes into one folder calls once after its last; false,
    // logged, when the file could not be written.
    public static bool WriteBytesInBatch(string path, byte[] bytes)
    {
        try
        {
            AtomicFile.Replace(path, bytes, null, false);
            iPhone.SetNoBackupFlag(path);
            return true;
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot write the file: " + exception.Message);
            return false;
        }
    }

    // Makes the batch's writes into the folder last; a failure is logged.
    public static void FlushFolder(string folder)
    {
        try
        {
            AtomicFile.FlushFolder(folder);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot flush the folder: " + exception.Message);
        }
    }

    // True when the file exists and holds exactly these bytes; a file that
    // cannot be read holds none.
    public static bool HoldsBytes(string path, byte[] bytes)
    {
        try
        {
            FileInfo file = new FileInfo(path);
            if (!file.Exists || file.Length != bytes.Length)
                return false;
            byte[] held = File.ReadAllBytes(path);
            if (held.Length != bytes.Length)
                return false;
            for (int i = 0; i < held.Length; i++)
            {
                if (held[i] != bytes[i])
                    return false;
            }
            return true;
        }
        catch (Exception)
        {
            return false;
        }
    }

    public static string ReadText(string path)
    {
        try
        {
            using (StreamReader reader = new StreamReader(path))
                return reader.ReadToEnd();
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot read the text file: " + exception.Message);
            return null;
        }
    }

    public const string TemporarySuffix = AtomicFile.TemporarySuffix;

    // UTF-8 without a byte-order mark. The text goes to a temporary file
    // beside the target, which then takes the target's name in one rename
    // (AtomicFile): a write cut short (a full disk, a crash, a kill) leaves
    // the old file whole. False, logged, when the file could not be written;
    // the old file stays.
    public static bool WriteText(string path, string text)
    {
        try
        {
            AtomicFile.Replace(path, new UTF8Encoding(false).GetBytes(text));
            iPhone.SetNoBackupFlag(path);
            return true;
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot write the text file: " + exception.Message);
            return false;
        }
    }

    public static byte[] ReadStreamBytes(Stream stream, int bufferSize)
    {
        if (stream == null)
            return null;
        byte[] buffer = new byte[bufferSize];
        using (MemoryStream collected = new MemoryStream())
        {
            int got;
            while ((got = stream.Read(buffer, 0, buffer.Length)) > 0)
                collected.Write(buffer, 0, got);
            return collected.ToArray();
        }
    }

    // The text resource of the name without its last extension, trimmed of
    // white space and of a leading byte-order mark; null (logged) when the
    // resource is missing or no text.
    public static string ReadBuiltInText(string name)
    {
        int cut = name.LastIndexOf(ExtensionSeparator);
        string resourceName = cut >= 0 ? name.Substring(0, cut) : name;
        TextAsset asset = Resources.Load(resourceName) as TextAsset;
        if (asset == null)
        {
            LogUtil.LogError("No built-in text resource: " + name);
            return null;
        }
        return WithoutByteOrderMark(Encoding.UTF8.GetString(asset.bytes).Trim()).Trim();
    }

    // Trim leaves U+FEFF in place, and the XML reader refuses a table that
    // starts with it.
    public static string WithoutByteOrderMark(string text)
    {
        if (text != null && text.Length > 0 && text[0] == '\uFEFF')
            return text.Substring(1);
        return text;
    }

    // "1|2.5||3": each part trimmed, an empty part 0; a malformed part throws.
    public static float[] SplitFloats(string text)
    {
        string[] parts = text.Split('|');
        float[] values = new float[parts.Length];
        for (int i = 0; i < parts.Length; i++)
        {
            string part = parts[i].Trim();
            values[i] = part.Length == 0 ? 0f : float.Parse(part, NumberStyles.Float, CultureInfo.InvariantCulture);
        }
        return values;
    }

    public static int[] SplitInts(string text)
    {
        string[] parts = text.Split('|');
        int[] values = new int[parts.Length];
        for (int i = 0; i < parts.Length; i++)
        {
            string part = parts[i].Trim();
            values[i] = part.Length == 0 ? 0 : int.Parse(part, NumberStyles.Integer, CultureInfo.InvariantCulture);
        }
        return values;
    }

    // One dictionary per row element below XmlTablePath, cell key to inner
    // text, both trimmed, in document order; on a fault, the rows read before
    // it (logged).
    public static List<Dictionary<string, string>> ParseXmlTable(string text)
    {
        List<Dictionary<string, string>> rows = new List<Dictionary<string, string>>();
        if (text == null)
            return rows;
        try
        {
            XmlDocument document = ConfigXml.Parse(text);
            XmlNode table = document.SelectSingleNode(XmlTablePath);
            foreach (XmlNode row in table.ChildNodes)
            {
                if (!(row is XmlElement))
                    continue;
                Dictionary<string, string> cells = new Dictionary<string, string>();
                foreach (XmlNode cell in row.ChildNodes)
                {
                    XmlElement element = cell as XmlElement;
                    if (element != null)
                        cells[element.GetAttribute(XmlTableKeyAttribute).Trim()] = element.InnerText.Trim();
                }
                rows.Add(cells);
            }
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Cannot read the XML table: " + exception.Message);
        }
        return rows;
    }

    public static string GetValueOrDefault(Dictionary<string, string> values, string key)
    {
        string value;
        if (values.TryGetValue(key, out value))
        {
            value = value.Trim();
            if (value.Length > 0)
                return value;
        }
        LogUtil.LogError("The value of " + key + " is missing");
        return MissingValue;
    }

    // 1 for a character that UTF-8 writes in one byte, 2 for any other UTF-16
    // unit (each half of a surrogate pair too).
    public static int CountDisplayWidth(string text)
    {
        if (string.IsNullOrEmpty(text))
            return 0;
        int width = 0;
        foreach (char c in text)
            width += c < 0x80 ? 1 : 2;
        return width;
    }

    public static bool IsValidNameLength(string text)
    {
        if (string.IsNullOrEmpty(text))
            return false;
        int width = CountDisplayWidth(text);
        LogUtil.Log("Name width: " + width.ToString(CultureInfo.InvariantCulture));
        return width >= 1 && width <= MaxNameWidth;
    }

    // The decimal digits of n under their place values (1, 10, 100 ...).
    public static Dictionary<int, int> GetDigits(int n)
    {
        Dictionary<int, int> digits = new Dictionary<int, int>();
        int key = 1;
        do
        {
            digits[key] = n % 10;
            key *= 10;
            n /= 10;
        } while (n != 0);
        return digits;
    }

    // The digits of n in the base, least significant first, under 1, 2, 3 ...
    // A base below 2 would never reach the last digit, and is refused.
    public static Dictionary<int, int> GetDigitsInBase(int numberBase, int n)
    {
        if (numberBase < 2)
            throw new ArgumentOutOfRangeException("numberBase", "A base needs at least two digits");
        Dictionary<int, int> digits = new Dictionary<int, int>();
        int key = 1;
        do
        {
            digits[key] = n % numberBase;
            key++;
            n /= numberBase;
        } while (n != 0);
        return digits;
    }

    public static byte[] IntToBytes(int value)
    {
        return new[] { (byte)(value >> 24), (byte)(value >> 16), (byte)(value >> 8), (byte)value };
    }

    public static byte[] ShortToBytes(short value)
    {
        return new[] { (byte)(value >> 8), (byte)value };
    }

    public static int ReadInt(byte[] bytes, ref int position)
    {
        int value = (bytes[position] << 24) | (bytes[position + 1] << 16) | (bytes[position + 2] << 8) |
                    bytes[position + 3];
        position += 4;
        return value;
    }

    public static short ReadShort(byte[] bytes, ref int position)
    {
        short value = (short)((bytes[position] << 8) | bytes[position + 1]);
        position += 2;
        return value;
    }

    public static int WriteBytesAt(byte[] target, ref int position, byte[] source)
    {
        for (int i = 0; i < source.Length; i++)
            target[position++] = source[i];
        return source.Length;
    }

    public static byte[] ReadBytesAt(byte[] bytes, ref int position, int count)
    {
        byte[] read = new byte[count];
        for (int i = 0; i < count; i++)
            read[i] = bytes[position++];
        return read;
    }

    public static byte[] IntToBytesNative(int value)
    {
        return BitConverter.GetBytes(value);
    }

    public static byte[] ShortToBytesNative(short value)
    {
        return BitConverter.GetBytes(value);
    }

    public static int ReadIntNative(byte[] bytes, ref int position)
    {
        int value = BitConverter.ToInt32(bytes, position);
        position += 4;
        return value;
    }

    public static short ReadShortNative(byte[] bytes, ref int position)
    {
        short value = BitConverter.ToInt16(bytes, position);
        position += 2;
        return value;
    }

    // Both need a non-empty array.
    public static int ArrayMax(int[] values)
    {
        int max = values[0];
        for (int i = 1; i < values.Length; i++)
            max = Math.Max(max, values[i]);
        return max;
    }

    public static int ArrayMin(int[] values)
    {
        int min = values[0];
        for (int i = 1; i < values.Length; i++)
            min = Math.Min(min, values[i]);
        return min;
    }

    public static GameObject GetParentObject(Component component)
    {
        Transform parent = component.transform.parent;
        return parent != null ? parent.gameObject : null;
    }

    // The object's mesh as it stands in the scene at its own scale (the
    // parents' scales are left out); zero without a mesh filter or a mesh.
    // The shared mesh is read, so that the filter makes no copy of its own.
    public static Vector3 GetMeshSize(GameObject target)
    {
        MeshFilter filter = target.GetComponent(typeof(MeshFilter)) as MeshFilter;
        Mesh mesh = filter != null ? filter.sharedMesh : null;
        if (mesh == null)
            return Vector3.zero;
        return Vector3.Scale(mesh.bounds.size, target.transform.localScale);
    }
}
