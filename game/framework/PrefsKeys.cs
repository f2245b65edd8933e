// The keys under which the game keeps its few settings and login values in
// the player preferences, so that the writer and the reader of a value always
// use the same text. A key is read back only as the kind it was stored as:
// the comments give the kind each one holds.
public class PrefsKeys
{
    private static PrefsKeys s_Instance;

    // Created on first use; Release drops it, and the next use creates a new one.
    public static PrefsKeys Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new PrefsKeys();
            return s_Instance;
        }
    }

    public static void Release()
    {
        s_Instance = null;
    }

    // String: the account name of the last login. The same text as the name
    // attribute of the configuration records and the command objects.
    public string AccountKey
    {
        get { return "name"; }
    }

    // String: the second text saved with the account name.
    public string AccountSecondKey
    {
        get { return "sub"; }
    }

    // String: the third saved login text.
    public string ThirdAccountKey
    {
        get { return "thirdUserId"; }
    }

    // Integer: which kind of login was saved last (0 the account, 1 the third text).
    public string LoginKindKey
    {
        get { return "loginWay"; }
    }

    // String of decimal integers separated by ","; the full key is this text
    // followed by a text of the login data, one list per account.
    public string IdListKeyPrefix
    {
        get { return "loginServerIds"; }
    }

    // Integer: 1 sound on, anything else off.
    public string SoundKey
    {
        get { return "sound"; }
    }

    // Integer: 1 music on, anything else off.
    public string MusicKey
    {
        get { return "music"; }
    }

    // Integer, written together with GreatSoldierSecondKey. The same text as
    // a common attribute of the configuration records.
    public string GreatSoldierFirstKey
    {
        get { return "icon"; }
    }

    // Integer, written together with GreatSoldierFirstKey.
    public string GreatSoldierSecondKey
    {
        get { return "level"; }
    }

    // String of "text:integer" pairs separated by ",".
    public string PairListKey
    {
        get { return "activityRedPointState"; }
    }

    // Not used by any feature.
    public string SpareKey
    {
        get { return "reservedPreference1"; }
    }

    // Integer: 1 switches on the flag it guards.
    public string PairFlagKey
    {
        get { return "activityRedOff"; }
    }
}
