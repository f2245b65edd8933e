using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// The one store of the configuration records: every table of the version
// list, one record per element, kept by record id across all tables and per
// table under its four-digit number (the first four digits of its first
// record's id). Readers get the shared records; GetTable and GetList hand out
// new collections. Main thread; the lazy instance is not guarded.
public class PrototypeManager
{
    public const int StateCreated = 1;
    public const int StateLoaded = 3;
    public const int StateCleared = 5;

    // Also logged by the version lists and the text table.
    public const string EmptyTableMessage = ConfigVersionManager.EmptyTableMessage;
    public const string LoadFailedMessage = ConfigVersionManager.LoadFailedMessage;

    private const int kTableNumberDigits = 4;

    private static PrototypeManager s_Instance;

    private readonly Dictionary<int, BasePrototype> m_RecordsById = new Dictionary<int, BasePrototype>();
    private readonly Dictionary<int, Dictionary<int, BasePrototype>> m_RecordsByTable =
        new Dictionary<int, Dictionary<int, BasePrototype>>();

    public static PrototypeManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new PrototypeManager();
            return s_Instance;
        }
    }

    // A later record of an id, from any table, replaces the earlier.
    public Dictionary<int, BasePrototype> RecordsById
    {
        get { return m_RecordsById; }
    }

    public Dictionary<int, Dictionary<int, BasePrototype>> RecordsByTable
    {
        get { return m_RecordsByTable; }
    }

    // 1 from construction; the start-up writes 3 once every range is
    // loaded; 5 after Clear. Nothing in the game reads it back.
    public int State { get; set; }

    public PrototypeManager()
    {
        State = StateCreated;
    }

    public virtual void MarkLoaded()
    {
        State = StateLoaded;
    }

    // Records handed out before stay valid for their holders.
    public virtual void Clear()
    {
        m_RecordsById.Clear();
        m_RecordsByTable.Clear();
        State = StateCleared;
    }

    // Loads one table; true when it was read whole. A fault stops the table
    // where it stands, logged: the records stored by id before it stay, and
    // the table is not entered under its number. A text that is not well
    // formed XML stores nothing.
    public bool LoadTable(string fileName)
    {
        try
        {
            string text = ConfigVersionManager.Instance.GetConfigText(fileName);
            if (string.IsNullOrEmpty(text))
            {
                LogUtil.Log(EmptyTableMessage + fileName);
                return false;
            }
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            // Each stored id with the record it replaced (null: none), in order.
            List<KeyValuePair<int, BasePrototype>> replaced = new List<KeyValuePair<int, BasePrototype>>();
            bool named;
            try
            {
                named = ReadTable(text, delegate(BasePrototype record)
                {
                    BasePrototype previous;
                    m_RecordsById.TryGetValue(record.Id, out previous);
                    replaced.Add(new KeyValuePair<int, BasePrototype>(record.Id, previous));
                    m_RecordsById[record.Id] = record;
                    table.Add(record.Id, record);
                });
            }
            catch (XmlException)
            {
                // The records are read as the text goes, so a fault of the
                // XML can come after some were stored.
                Unstore(replaced);
                throw;
            }
            if (!named)
            {
                LogUtil.Log("The configuration table " + fileName + " names no record class of the game");
                return false;
            }
            int number;
            if (TryGetTableNumber(table, out number))
                m_RecordsByTable[number] = table;
            return true;
        }
        catch (Exception exception)
        {
            LogUtil.LogError(LoadFailedMessage + fileName);
            LogUtil.LogError(exception.Message);
            return false;
        }
    }

    // Takes the stores back, the last first, so that the records by id are
    // as they were before them, down to their order.
    private void Unstore(List<KeyValuePair<int, BasePrototype>> replaced)
    {
        for (int i = replaced.Count - 1; i >= 0; i--)
        {
            KeyValuePair<int, BasePrototype> entry = replaced[i];
            if (entry.Value != null)
                m_RecordsById[entry.Key] = entry.Value;
            else
                m_RecordsById.Remove(entry.Key);
        }
    }

    // Reads a table's text, handing each record to store as it is read; false
    // when the table names no record class of the game. A malformed table
    // throws: XmlException for its XML, FormatException for a record that is
    // not an element, a malformed number or a class of the game that is not a
    // record class, OverflowException for a number out of range,
    // ArgumentException for a key given twice, from store or a record's map,
    // and IndexOutOfRangeException for a part a record needs that is missing
    // (a list entry without its parts, a hero without a model).
    public static bool ReadTable(string text, Action<BasePrototype> store)
    {
        return RecordTableReader.Read(text, store);
    }

    // The first four digits of the first record's id, when it has more.
    private static bool TryGetTableNumber(Dictionary<int, BasePrototype> table, out int number)
    {
        number = 0;
        foreach (int id in table.Keys)
        {
            string digits = id.ToString(CultureInfo.InvariantCulture);
            if (digits.Length <= kTableNumberDigits)
                return false;
            number = int.Parse(digits.Substring(0, kTableNumberDigits), NumberStyles.Integer,
                               CultureInfo.InvariantCulture);
            return true;
        }
        return false;
    }

    // Every record table (kind 0, not excluded) of the current version list
    // whose number n has first <= n < last, in the list's order; true when
    // each of them loaded whole.
    public bool LoadAllTables(int first, int last)
    {
        bool whole = true;
        foreach (KeyValuePair<int, ConfigVersionData> entry in ConfigVersionManager.Instance.CurrentVersions)
        {
            ConfigVersionData version = entry.Value;
            if (version.Name == ConfigVersionManager.ExcludedName || version.FileKind != ConfigVersionData.KindTable)
                continue;
            if (entry.Key < first || entry.Key >= last)
                continue;
            if (!LoadTable(ConfigVersionManager.GetRelativePath(version)))
                whole = false;
        }
        return whole;
    }

    // Null (logged) for an id that is not loaded; a record of another class
    // is an invalid cast.
    public T GetPrototype<T>(int id) where T : BasePrototype
    {
        BasePrototype record;
        if (m_RecordsById.TryGetValue(id, out record))
        {
            // An id of another table's class answers as a missing one would:
            // callers test for null, and a cast failure would escape them.
            T typed = record as T;
            if (typed != null)
                return typed;
            LogUtil.LogError("The record " + id.ToString(CultureInfo.InvariantCulture) + " is a " +
                             record.GetType().Name + ", not a " + typeof(T).Name);
            return null;
        }
        LogUtil.LogError("No record of " + typeof(T).Name + " has the id " +
                         id.ToString(CultureInfo.InvariantCulture));
        return null;
    }

    // A new dictionary of the table's records, in its order; empty for an
    // unknown number.
    public Dictionary<int, T> GetTable<T>(int tableNumber) where T : BasePrototype
    {
        Dictionary<int, T> records = new Dictionary<int, T>();
        Dictionary<int, BasePrototype> table;
        if (m_RecordsByTable.TryGetValue(tableNumber, out table))
        {
            foreach (KeyValuePair<int, BasePrototype> entry in table)
                records.Add(entry.Key, (T)entry.Value);
        }
        return records;
    }

    public List<T> GetList<T>(int tableNumber) where T : BasePrototype
    {
        List<T> records = new List<T>();
        Dictionary<int, BasePrototype> table;
        if (m_RecordsByTable.TryGetValue(tableNumber, out table))
        {
            foreach (BasePrototype record in table.Values)
                records.Add((T)record);
        }
        return records;
    }
}
