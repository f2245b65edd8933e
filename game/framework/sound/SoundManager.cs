using System;
using System.Collections.Generic;

// Plays the game's sounds by record id on one of three kinds of channel: the
// looping music channel, a ring of four effect channels for overlapping
// effects, and one exclusive channel where a new sound cuts the last one off.
// Its channels live on the main behaviour's object, which outlives scenes.
public class SoundManager
{
    public const string MusicFolder = "Sounds/Music/BGM/";
    public const string SoundFolder = "Sounds/Effect/";
    public const int MainMusicId = 103185;
    private const int kEffectChannels = 4;

    private static SoundManager s_Instance;

    private ISoundChannel m_Music;
    private ISoundChannel m_Exclusive;
    private List<ISoundChannel> m_Effects;
    private int m_EffectCursor;
    private readonly bool m_Quiet = false;
    private bool m_MusicOn = true;
    private bool m_SoundOn = true;

    // Where the clips come from: the resource loader; tests pass their own.
    public Func<string, object> loadClip = path => NexilEngine.Resources.Load(path);

    public static SoundManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new SoundManager();
            return s_Instance;
        }
    }

    public static void Release()
    {
        s_Instance = null;
    }

    public ISoundChannel MusicChannel { get { return m_Music; } }
    public ISoundChannel ExclusiveChannel { get { return m_Exclusive; } }
    public IList<ISoundChannel> EffectChannels { get { return m_Effects; } }

    public void Init()
    {
        NexilEngine.GameObject owner = GameHost.Current.HostObject;
        m_Music = MakeChannel(owner, true);
        m_Exclusive = MakeChannel(owner, false);
        m_Effects = new List<ISoundChannel>(kEffectChannels);
        for (int i = 0; i < kEffectChannels; i++)
            m_Effects.Add(MakeChannel(owner, false));
    }

    private static ISoundChannel MakeChannel(NexilEngine.GameObject owner, bool loop)
    {
        ISoundChannel channel = SoundHooks.CreateChannel(owner);
        channel.loop = loop;
        channel.playOnAwake = false;
        channel.volume = 1f;
        return channel;
    }

    public void PlaySound(int id)
    {
        PlayPrototype(SoundHooks.FindSound(id));
    }

    public void PlayPrototype(SoundPrototypeView sound)
    {
        if (sound == null)
            return;
        string name = (sound.ClipName ?? "").Trim();
        ulong delay = (ulong)(long)sound.Delay;
        switch (sound.Kind)
        {
            case SoundPrototypeView.MusicKind:
                PlayMusic(name, delay);
                break;
            case SoundPrototypeView.EffectKind:
                PlayEffect(name, delay);
                break;
            case SoundPrototypeView.ExclusiveKind:
                PlayExclusive(name, delay);
                break;
        }
    }

    public void StopSound(int id)
    {
        SoundPrototypeView sound = SoundHooks.FindSound(id);
        if (sound == null)
            return;
        if (sound.Kind == SoundPrototypeView.MusicKind)
            StopMusic();
        else if (sound.Kind == SoundPrototypeView.EffectKind)
            StopEffects();
        else if (sound.Kind == SoundPrototypeView.ExclusiveKind)
            StopExclusive();
    }

    public void PauseSound(int id)
    {
        SoundPrototypeView sound = SoundHooks.FindSound(id);
        if (sound == null)
            return;
        if (sound.Kind == SoundPrototypeView.MusicKind)
            PauseMusic();
        else if (sound.Kind == SoundPrototypeView.EffectKind)
            PauseEffects();
        else if (sound.Kind == SoundPrototypeView.ExclusiveKind)
            PauseExclusive();
    }

    public void PlayMusic(string name, ulong delay)
    {
        if (!m_MusicOn)
            return;
        Restart(m_Music, loadClip(MusicFolder + name), delay);
    }

    public void PlayExclusive(string name, ulong delay)
    {
        if (!m_SoundOn)
            return;
        Restart(m_Exclusive, loadClip(SoundFolder + name), delay);
    }

    public void PlayEffect(string name, ulong delay)
    {
        if (!m_SoundOn)
            return;
        m_EffectCursor++;
        if (m_EffectCursor >= kEffectChannels)
            m_EffectCursor = 0;
        object clip = loadClip(SoundFolder + name);
        ISoundChannel channel = m_Effects[m_EffectCursor];
        if (channel.isPlaying)
            channel.Stop();
        channel.volume = 1f;
        channel.clip = clip;
        channel.Play(delay);
    }

    private static void Restart(ISoundChannel channel, object clip, ulong delay)
    {
        if (channel.isPlaying)
            channel.Stop();
        channel.clip = clip;
        channel.Play(delay);
    }

    public void ResumeMusic()
    {
        if (m_MusicOn && !m_Music.isPlaying)
            m_Music.Play();
    }

    public void PauseMusic()
    {
        if (m_Music != null && m_Music.isPlaying)
            m_Music.Pause();
    }

    public void StopMusic()
    {
        if (m_Music != null && m_Music.isPlaying)
            m_Music.Stop();
    }

    public void ResumeExclusive()
    {
        if (m_SoundOn && !m_Exclusive.isPlaying)
            m_Exclusive.Play();
    }

    public void PauseExclusive()
    {
        if (m_Exclusive != null && m_Exclusive.isPlaying)
            m_Exclusive.Pause();
    }

    public void StopExclusive()
    {
        if (m_Exclusive != null && m_Exclusive.isPlaying)
            m_Exclusive.Stop();
    }

    public void ResumeEffects()
    {
        if (!m_SoundOn)
            return;
        foreach (ISoundChannel channel in m_Effects)
            if (!channel.isPlaying)
                channel.Play();
    }

    public void PauseEffects()
    {
        foreach (ISoundChannel channel in m_Effects)
            if (channel.isPlaying)
                channel.Pause();
    }

    public void StopEffects()
    {
        foreach (ISoundChannel channel in m_Effects)
            if (channel.isPlaying)
                channel.Stop();
    }

    public void PauseAll()
    {
        PauseMusic();
        PauseExclusive();
        PauseEffects();
    }

    public void StopAll()
    {
        StopMusic();
        StopExclusive();
        StopEffects();
    }

    public void ResumeAll()
    {
        ResumeEffects();
        ResumeExclusive();
        ResumeMusic();
    }

    public bool MusicOn
    {
        get { return m_MusicOn; }
        set
        {
            m_MusicOn = value;
            if (value)
                PlaySound(MainMusicId);
            else
                PauseMusic();
        }
    }

    public bool SoundOn
    {
        get { return m_SoundOn; }
        set
        {
            m_SoundOn = value;
            if (!value)
            {
                PauseEffects();
                PauseExclusive();
            }
        }
    }

    public void SetMute(bool mute)
    {
        if (m_Music.isPlaying)
            m_Music.mute = mute;
        if (m_Exclusive.isPlaying)
            m_Exclusive.mute = mute;
        foreach (ISoundChannel channel in m_Effects)
            if (channel.isPlaying)
                channel.mute = mute;
    }

    public void FadeMusic(float volume, float time)
    {
        SoundHooks.FadeTo(m_Music.gameObject, volume, 1f, time);
    }

    public bool QuietFlag()
    {
        return m_Quiet;
    }
}
