using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // One named set of build settings. The settings of a project file hold a
    // string for a one-value setting and a list otherwise; the adding
    // operations turn the setting into a list first.
    public class BuildConfiguration : ProjectObject
    {
        public const string BuildSettingsKey = "buildSettings";
        public const string HeaderSearchPaths = "HEADER_SEARCH_PATHS";
        public const string LibrarySearchPaths = "LIBRARY_SEARCH_PATHS";
        public const string FrameworkSearchPaths = "FRAMEWORK_SEARCH_PATHS";
        public const string OtherCFlags = "OTHER_CFLAGS";
        public const string OtherLinkerFlags = "OTHER_LDFLAGS";

        // A search path ending so is searched recursively.
        public const string RecursiveMarker = "/**";
        // Put around a quoted value, as the file writes it.
        public const string QuoteText = "\\\"";
        public const string QuotedRecursiveMarker = QuoteText + RecursiveMarker;

        private enum CarryOver
        {
            Always,
            WhenNotEmpty,
        }

        public BuildConfiguration(string id, ObjectMap data) : base(id, data)
        {
        }

        // A sorted copy of the settings read from the file (changes to it stay
        // in the copy), or null without settings.
        public SortedObjectMap GetBuildSettings()
        {
            object value;
            if (!GetData().TryGetValue(BuildSettingsKey, out value))
                return null;
            if (value != null && value.GetType() == typeof(ObjectMap))
            {
                SortedObjectMap copy = new SortedObjectMap();
                copy.Append((ObjectMap)value);
                return copy;
            }
            return (SortedObjectMap)value;
        }

        private ObjectMap EnsureBuildSettings()
        {
            if (!ContainsKey(BuildSettingsKey))
                Add(BuildSettingsKey, new ObjectMap());
            return (ObjectMap)GetData()[BuildSettingsKey];
        }

        private static ObjectList EnsureListSetting(ObjectMap settings, string setting, CarryOver carry)
        {
            object value;
            if (!settings.TryGetValue(setting, out value))
            {
                ObjectList created = new ObjectList();
                settings.Add(setting, created);
                return created;
            }
            string single = value as string;
            if (single != null)
            {
                ObjectList list = new ObjectList();
                settings[setting] = list;
                if (carry == CarryOver.Always || single.Length > 0)
                    list.Add(single);
                return list;
            }
            return (ObjectList)value;
        }

        // True when at least one value was added. A value with a space quotes
        // itself and every later value of the call.
        public bool AddSettingValues(ObjectList values, string setting, bool quote)
        {
            bool changed = false;
            ObjectMap settings = EnsureBuildSettings();
            foreach (object item in values)
            {
                string value = (string)item;
                ObjectList list = EnsureListSetting(settings, setting, CarryOver.Always);
                if (value.Contains(" "))
                    quote = true;
                if (quote)
                {
                    if (value.EndsWith(RecursiveMarker, System.StringComparison.Ordinal))
                        value = QuoteText + value.Replace(RecursiveMarker, QuotedRecursiveMarker);
                    else
                        value = QuoteText + value + QuoteText;
                }
                if (!list.Contains(value))
                {
                    list.Add(value);
                    changed = true;
                }
            }
            return changed;
        }

        public bool AddSettingValue(string value, string setting)
        {
            return AddSettingValues(new ObjectList(value), setting, false);
        }

        public bool AddHeaderSearchPaths(ObjectList paths)
        {
            return AddSettingValues(paths, HeaderSearchPaths, false);
        }

        public bool AddLibrarySearchPaths(ObjectList paths)
        {
            Debug.Log("Adding library search paths " + paths);
            return AddSettingValues(paths, LibrarySearchPaths, false);
        }

        public bool AddFrameworkSearchPaths(ObjectList paths)
        {
            return AddSettingValues(paths, FrameworkSearchPaths, false);
        }

        public bool AddOtherCFlag(string flag)
        {
            return AddOtherCFlags(new ObjectList(flag));
        }

        public bool AddOtherCFlags(ObjectList flags)
        {
            return AddFlags(flags, OtherCFlags, CarryOver.Always);
        }

        public bool AddOtherLinkerFlag(string flag)
        {
            return AddOtherLinkerFlags(new ObjectList(flag));
        }

        public bool AddOtherLinkerFlags(ObjectList flags)
        {
            return AddFlags(flags, OtherLinkerFlags, CarryOver.WhenNotEmpty);
        }

        private bool AddFlags(ObjectList flags, string setting, CarryOver carry)
        {
            bool changed = false;
            ObjectMap settings = EnsureBuildSettings();
            foreach (object item in flags)
            {
                string flag = (string)item;
                ObjectList list = EnsureListSetting(settings, setting, carry);
                if (!list.Contains(flag))
                {
                    list.Add(flag);
                    changed = true;
                }
            }
            return changed;
        }

        // Makes the setting a list (a single string held before is dropped)
        // and adds the value to it.
        public bool OverwriteBuildSetting(string setting, string value)
        {
            Debug.Log("Overwriting build setting " + setting + " " + value);
            if (!ContainsKey(BuildSettingsKey))
            {
                Debug.Log("The configuration has no build settings: adding them");
                Add(BuildSettingsKey, new ObjectMap());
            }
            ObjectMap settings = (ObjectMap)GetData()[BuildSettingsKey];
            object present;
            if (!settings.TryGetValue(setting, out present))
            {
                Debug.Log("Adding build setting " + setting);
                settings.Add(setting, new ObjectList());
            }
            else if (present is string)
            {
                settings[setting] = new ObjectList();
            }
            ObjectList list = (ObjectList)settings[setting];
            if (list.Contains(value))
                return false;
            Debug.Log("Build setting " + setting + " takes " + value);
            list.Add(value);
            return true;
        }
    }
}
