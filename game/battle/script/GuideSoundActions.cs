using System.Xml;

// What a guide step's sound action does with the game's sounds.
public enum EnumSoundOperation
{
    Play = 0,
    StopSound = 1,
    PauseSound = 2,
    FadeMusic = 3,
    ResumeAll = 4,
    StopAll = 5,
    PauseAll = 6,
}

// One operation on the game's sounds as the step starts: a sound played,
// stopped or paused on its record's channel, the music faded, or every
// channel resumed, stopped or paused. Then the delay counts down.
public class PlaySoundAction : ScriptAction
{
    public const string OperationAttribute = "Operation";
    public const string SoundAttribute = "Sound";
    public const string ValueAAttribute = "ValueA";
    public const string ValueBAttribute = "ValueB";

    public EnumSoundOperation operation;
    public int soundId = -1;
    public float valueA;
    public float valueB;

    public override void Init(XmlElement element)
    {
        operation = (EnumSoundOperation)ScriptXml.Int(element, OperationAttribute, (int)operation);
        soundId = ScriptXml.Int(element, SoundAttribute, soundId);
        valueA = ScriptXml.Float(element, ValueAAttribute, valueA);
        valueB = ScriptXml.Float(element, ValueBAttribute, valueB);
        base.Init(element);
    }

    protected override void OnStart()
    {
        SoundManager sounds = SoundManager.Instance;
        switch (operation)
        {
        case EnumSoundOperation.Play:
            sounds.PlaySound(soundId);
            break;
        case EnumSoundOperation.StopSound:
            sounds.StopSound(soundId);
            break;
        case EnumSoundOperation.PauseSound:
            sounds.PauseSound(soundId);
            break;
        case EnumSoundOperation.FadeMusic:
            sounds.FadeMusic(valueA, valueB);
            break;
        case EnumSoundOperation.ResumeAll:
            sounds.ResumeAll();
            break;
        case EnumSoundOperation.StopAll:
            sounds.StopAll();
            break;
        case EnumSoundOperation.PauseAll:
            sounds.PauseAll();
            break;
        }
        base.OnStart();
    }
}

// Ends when the guide's wait notification is posted, or when its delay has
// run out, whichever comes first.
public class WaitNotificationAction : ScriptAction
{
    public const string WaitNotification = "GuideWaitOver";

    private readonly NotificationHandler m_OnNotification;

    public WaitNotificationAction()
    {
        m_OnNotification = OnNotification;
        NotificationCenter.Instance.AddObserver(WaitNotification, m_OnNotification);
    }

    private void OnNotification(Notification notification)
    {
        NotificationCenter.Instance.RemoveObserver(WaitNotification, m_OnNotification);
        Unregister();
        Finish();
    }

    // A stopped wait no longer listens.
    protected override void OnStop()
    {
        NotificationCenter.Instance.RemoveObserver(WaitNotification, m_OnNotification);
        base.OnStop();
    }
}
