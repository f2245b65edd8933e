using NexilEngine;

namespace BindingsFixtures
{
    public static class PlayerPrefsScenarios
    {
        public static string KindsKeptApart()
        {
            PlayerPrefs.SetFloat("k", 1.5f);
            string afterFloat = Probe.Join(PlayerPrefs.GetInt("k", 7), PlayerPrefs.GetString("k", "x"),
                                           PlayerPrefs.HasKey("k"), PlayerPrefs.GetFloat("k", 0.0f));
            PlayerPrefs.SetInt("k", 2);
            string afterInt = Probe.Join(PlayerPrefs.GetFloat("k", 0.5f), PlayerPrefs.GetInt("k", 0),
                                         PlayerPrefs.GetString("k", ""));
            PlayerPrefs.SetString("k", "text");
            string afterString = Probe.Join(PlayerPrefs.GetInt("k", 9), PlayerPrefs.GetString("k", ""));
            return afterFloat + " || " + afterInt + " || " + afterString;
        }

        public static string AtAndUnderscoreNameOnePreference()
        {
            PlayerPrefs.SetInt("a@b", 3);
            int underscored = PlayerPrefs.GetInt("a_b", 0);
            PlayerPrefs.DeleteKey("a_b");
            bool stillThere = PlayerPrefs.HasKey("a@b");
            PlayerPrefs.DeleteKey("never-set");
            return Probe.Join(underscored, stillThere, PlayerPrefs.HasKey("never-set"), PlayerPrefs.GetString("unset", ""),
                              PlayerPrefs.GetString("unset", "fallback"), PlayerPrefs.GetString(null, "nullkey"));
        }

        public static string Write()
        {
            PlayerPrefs.SetInt("level", 12);
            PlayerPrefs.SetFloat("volume", 0.25f);
            PlayerPrefs.SetString("player@name", "Ada");
            PlayerPrefs.Save();
            return "saved";
        }

        public static string Read()
        {
            return Probe.Join(PlayerPrefs.GetInt("level", 0), PlayerPrefs.GetFloat("volume", 0.0f),
                              PlayerPrefs.GetString("player_name", ""));
        }
    }
}
