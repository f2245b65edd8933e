namespace NexilEditor.ProjectEdit
{
    // A file's part in a build: the file reference it points at and its
    // per-build settings (weak linking, extra compiler flags).
    public class BuildFile : ProjectObject
    {
        public const string FileRefKey = "fileRef";
        public const string SettingsKey = "settings";
        public const string AttributesKey = "ATTRIBUTES";
        public const string WeakAttribute = "Weak";
        public const string CompilerFlagsKey = "COMPILER_FLAGS";

        public BuildFile(FileReference fileRef, bool weak)
        {
            Add(FileRefKey, fileRef.GetId());
            SetWeakLink(weak);
            if (!string.IsNullOrEmpty(fileRef.CompilerFlags))
            {
                foreach (string flag in fileRef.CompilerFlags.Split(','))
                    AddCompilerFlag(flag);
            }
        }

        public BuildFile(string id, ObjectMap data) : base(id, data)
        {
        }

        public string GetFileRefId()
        {
            return (string)GetData()[FileRefKey];
        }

        public bool SetWeakLink(bool weak)
        {
            if (!ContainsKey(SettingsKey))
            {
                if (weak)
                {
                    ObjectMap created = new ObjectMap();
                    created.Add(AttributesKey, new ObjectList(WeakAttribute));
                    Add(SettingsKey, created);
                }
                return true;
            }
            ObjectMap settings = (ObjectMap)GetData()[SettingsKey];
            object attributes;
            if (!settings.TryGetValue(AttributesKey, out attributes))
            {
                if (!weak)
                    return false;
                settings.Add(AttributesKey, new ObjectList(WeakAttribute));
                return true;
            }
            ObjectList list = (ObjectList)attributes;
            if (weak)
                list.Add(WeakAttribute);
            else
                list.Remove(WeakAttribute);
            return true;
        }

        public bool AddCompilerFlag(string flag)
        {
            if (!ContainsKey(SettingsKey))
                Add(SettingsKey, new ObjectMap());
            ObjectMap settings = (ObjectMap)GetData()[SettingsKey];
            object present;
            if (!settings.TryGetValue(CompilerFlagsKey, out present))
            {
                settings.Add(CompilerFlagsKey, flag);
                return true;
            }
            string[] flags = ((string)present).Split(' ');
            foreach (string piece in flags)
            {
                if (piece == flag)
                    return false;
            }
            settings[CompilerFlagsKey] = string.Join(" ", flags) + " " + flag;
            return true;
        }
    }
}
