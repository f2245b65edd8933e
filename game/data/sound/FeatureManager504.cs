using System.Collections.Generic;
using NexilEngine;

// The player's two sound switches, kept in the device's preferences (1 on,
// 0 off) and applied to the sound manager when the game starts and when the
// settings window toggles them. A first start, with nothing stored, has both
// on; any stored value but 1 reads as off.
public class FeatureManager504 : BaseObject, ILoginDataHook
{
    public const string EffectsKey = "SoundEffectsOn";
    public const string MusicKey = "MusicOn";

    public bool effectsOn;
    public bool musicOn;
    public bool loaded;

    public FeatureManager504()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        LoadSettings();
        base.OnStart();
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    public void LoadSettings()
    {
        effectsOn = true;
        musicOn = true;
        loaded = true;
        if (PlayerPrefs.HasKey(EffectsKey))
            effectsOn = PlayerPrefs.GetInt(EffectsKey) == 1;
        SoundManager.Instance.SoundOn = effectsOn;
        if (PlayerPrefs.HasKey(MusicKey))
            musicOn = PlayerPrefs.GetInt(MusicKey) == 1;
        SoundManager.Instance.MusicOn = musicOn;
    }

    public void SetEffectsEnabled(bool on)
    {
        effectsOn = on;
        PlayerPrefs.SetInt(EffectsKey, on ? 1 : 0);
        SoundManager.Instance.SoundOn = on;
        PlayerPrefs.Save();
    }

    public void SetMusicEnabled(bool on)
    {
        musicOn = on;
        PlayerPrefs.SetInt(MusicKey, on ? 1 : 0);
        SoundManager.Instance.MusicOn = on;
        PlayerPrefs.Save();
    }
}
