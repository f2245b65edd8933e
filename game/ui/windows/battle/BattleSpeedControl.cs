using System.Globalization;
using NexilEngine;

// The battle speed switch both battle windows share: the speed chosen per
// account, kept in the battle record manager's table and saved with the
// preferences, the engine's time scale while the window is open, and the
// indicator of the chosen speed. The player's level gates the speeds.
public class BattleSpeedControl
{
    public const int MiddleSpeedTip = 30221;
    public const int LowLevelTip = 30075;
    public const int AllSpeedsLevel = 40;
    public const int TwoSpeedsLevel = 5;
    public const string KeySeparator = "_";
    public const string BadIndexText = "A saved battle speed is out of range and reads as the first: ";

    public int speedIndex;
    public UIWidget[] indicators = new UIWidget[0];

    private string m_Key = string.Empty;

    public string Key
    {
        get { return m_Key; }
    }

    // The account number and name of the login. The table is saved as
    // "key:value,..", so the name's ':' and ',' must not reach the key.
    public static string AccountKey()
    {
        LoginData login = LoginData.Instance;
        string key = (login.accountId ?? string.Empty) + KeySeparator + (login.accountName ?? string.Empty);
        return key.Replace(BattleRecordManager.SettingsValueSeparator, '_')
                  .Replace(BattleRecordManager.SettingsItemSeparator, '_');
    }

    // On show: the account's speed (a new account starts at the first), as
    // saved even when the level no longer allows it.
    public void Begin()
    {
        m_Key = AccountKey();
        int saved;
        if (!BattleRecordManager.accountSettings.TryGetValue(m_Key, out saved))
        {
            saved = 0;
            BattleRecordManager.accountSettings[m_Key] = 0;
        }
        if (saved < 0 || saved >= Scales().Length)
        {
            LogUtil.LogWarning(BadIndexText + saved.ToString(CultureInfo.InvariantCulture));
            saved = 0;
        }
        speedIndex = saved;
        Apply();
    }

    // One press: all three speeds from level 40, the first two from level 5
    // (the tip when leaving the second), only the first below.
    public void Step(int level)
    {
        if (level >= AllSpeedsLevel)
            speedIndex = (speedIndex + 1) % 3;
        else if (level >= TwoSpeedsLevel)
        {
            if (speedIndex == 1)
                UIManager.Instance.ShowTip(WindowText.Text(MiddleSpeedTip));
            speedIndex = (speedIndex + 1) % 2;
        }
        else
        {
            UIManager.Instance.ShowTip(WindowText.Text(LowLevelTip));
            speedIndex = 0;
        }
        Apply();
    }

    // On hide: real time again, the choice kept for the account and saved.
    public void End()
    {
        Time.timeScale = 1.0f;
        if (string.IsNullOrEmpty(m_Key))
            m_Key = AccountKey();
        BattleRecordManager.accountSettings[m_Key] = speedIndex;
        BattleRecordManager.SavePreferences();
    }

    private void Apply()
    {
        Time.timeScale = Scales()[speedIndex];
        for (int i = 0; i < indicators.Length; i++)
            if (indicators[i] != null)
                indicators[i].gameObject.SetActive(i == speedIndex);
    }

    private static float[] Scales()
    {
        float[] scales = BattleRecordManager.speedScales;
        return scales != null && scales.Length >= 3 ? scales : new[] { 1.2f, 1.8f, 2.4f };
    }

    // The player's level; an attribute that is not a number reads as 0.
    public static int PlayerLevel()
    {
        int level;
        string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level);
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out level) ? level : 0;
    }
}
