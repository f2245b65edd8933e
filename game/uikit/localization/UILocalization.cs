using System.Collections.Generic;
using NexilEngine;

// The toolkit's language table: one component, normally on an object that
// survives scene loads, holding the key -> text table of the current
// language. A language is a text asset of "key = value" lines whose name is
// the language's name, taken from the component's own list first and from
// the resources second. The chosen language is kept in the player
// preferences, and every change is announced to the UI roots so that labels
// fetch their texts again. Main thread only.
public class UILocalization : MonoBehaviour
{
    public const string DefaultLanguage = "English";
    // String: the name of the language chosen last.
    public const string LanguageKey = "UILanguage";
    public const string ObjectName = "UILocalization";
    // Sent with the table as its argument after a language was loaded.
    public const string LanguageChangedMessage = "OnLanguageChanged";
    // A key with this ending is the variant of the plain key for handheld
    // screens, and wins over it.
    public const string MobileSuffix = "_Mobile";

    private static UILocalization s_Instance;

    // The language used when none is stored; follows every language asked for.
    public string initialLanguage = DefaultLanguage;
    // The tables shipped with the component, each named after its language.
    public TextAsset[] languages;

    // Each key's text as Get answers it: a key with a handheld variant holds
    // the variant's text, so that a look-up is one dictionary search.
    private Dictionary<string, string> m_Dictionary = new Dictionary<string, string>();
    private string m_CurrentLanguage;
    // Whether m_Dictionary holds the table of m_CurrentLanguage; false after
    // a language without a table cleared it.
    private bool m_Loaded;

    public static bool isActive
    {
        get { return s_Instance != null; }
    }

    // The live table; made on a new object that survives scene loads when
    // none exists.
    public static UILocalization instance
    {
        get
        {
            if (s_Instance == null)
            {
                s_Instance = Object.FindObjectOfType(typeof(UILocalization)) as UILocalization;
                if (s_Instance == null)
                {
                    GameObject go = new GameObject(ObjectName);
                    Object.DontDestroyOnLoad(go);
                    // The component's Awake makes it the instance.
                    s_Instance = go.AddComponent<UILocalization>();
                }
            }
            return s_Instance;
        }
    }

    // The text of the key in the current language, through the live table
    // (made when there is none); the key itself when the table lacks it.
    public static string Localize(string key)
    {
        return instance.Get(key);
    }

    public string activeLanguage
    {
        get { return m_CurrentLanguage; }
        set
        {
            // The language shown already. After a language without a table
            // the name stays but the table is gone, so asking for it again
            // loads it again.
            if (m_Loaded && value == m_CurrentLanguage)
                return;
            initialLanguage = value;
            if (!string.IsNullOrEmpty(value))
            {
                TextAsset asset = FindLanguage(value);
                if (asset != null)
                {
                    Load(asset);
                    return;
                }
            }
            m_Dictionary.Clear();
            m_Loaded = false;
            PlayerPrefs.DeleteKey(LanguageKey);
        }
    }

    public void Load(TextAsset asset)
    {
        if (asset == null)
            return;
        m_CurrentLanguage = asset.name;
        PlayerPrefs.SetString(LanguageKey, m_CurrentLanguage);
        m_Dictionary = PreferMobileVariants(new UIByteReader(asset.bytes).ReadKeyValueTable());
        m_Loaded = true;
        UIScaleRoot.SendToAll(LanguageChangedMessage, this);
    }

    // The text of key + MobileSuffix, else of the key, else the key.
    public string Get(string key)
    {
        if (key == null)
            return null;
        string value;
        return m_Dictionary.TryGetValue(key, out value) ? value : key;
    }

    // Stores the text of every "key + MobileSuffix" under the key as well,
    // over the key's own. The texts are taken before any is replaced, so that
    // a key with the suffix twice replaces only the key with it once.
    private static Dictionary<string, string> PreferMobileVariants(Dictionary<string, string> table)
    {
        List<KeyValuePair<string, string>> variants = null;
        foreach (KeyValuePair<string, string> entry in table)
        {
            if (!entry.Key.EndsWith(MobileSuffix, System.StringComparison.Ordinal))
                continue;
            if (variants == null)
                variants = new List<KeyValuePair<string, string>>();
            string plain = entry.Key.Substring(0, entry.Key.Length - MobileSuffix.Length);
            variants.Add(new KeyValuePair<string, string>(plain, entry.Value));
        }
        if (variants != null)
        {
            for (int i = 0; i < variants.Count; ++i)
                table[variants[i].Key] = variants[i].Value;
        }
        return table;
    }

    private TextAsset FindLanguage(string name)
    {
        if (languages != null)
        {
            for (int i = 0; i < languages.Length; ++i)
            {
                TextAsset asset = languages[i];
                if (asset != null && asset.name == name)
                    return asset;
            }
        }
        return Resources.Load(name, typeof(TextAsset)) as TextAsset;
    }

    private void Awake()
    {
        if (s_Instance != null && !ReferenceEquals(s_Instance, this))
        {
            UITools.DestroySafely(gameObject);
            return;
        }
        s_Instance = this;
        Object.DontDestroyOnLoad(gameObject);
        activeLanguage = PlayerPrefs.GetString(LanguageKey, initialLanguage);
        if (string.IsNullOrEmpty(m_CurrentLanguage) && languages != null && languages.Length > 0 &&
            languages[0] != null)
            activeLanguage = languages[0].name;
    }

    private void OnEnable()
    {
        if (s_Instance == null)
            s_Instance = this;
    }

    private void OnDestroy()
    {
        if (ReferenceEquals(s_Instance, this))
            s_Instance = null;
    }
}
