using System.Collections.Generic;

// A sound of the game (table 1031): the clip it plays, a file of the music
// folder for kind 0 and of the sound folder for kinds 1 and 2, the channel
// kind it plays on (0 music, 1 effect, 2 exclusive) and the delay handed to
// the source's play. The sound manager reads it through its view, made
// once with the record, so a sound played costs no allocation.
public class SoundPrototype : BasePrototype
{
    public const int TableNumber = 1031;

    private readonly SoundPrototypeView m_View = new SoundPrototypeView();

    public string Clip { get; set; }
    public int Kind { get; set; }
    public int Delay { get; set; }

    public SoundPrototypeView View
    {
        get { return m_View; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        Clip = ReadText(attributes, ConfigAttributes.Clip, Clip);
        Kind = ReadInt(attributes, ConfigAttributes.Kind, Kind);
        Delay = ReadInt(attributes, ConfigAttributes.Delay, Delay);
        m_View.ClipName = Clip;
        m_View.Kind = Kind;
        m_View.Delay = Delay;
    }

    // The sound manager's lookup: the view of the sound record of that id,
    // or null (silence) when the store holds none, or a record of another
    // class under the id.
    public static SoundPrototypeView Find(int id)
    {
        BasePrototype record;
        if (!PrototypeManager.Instance.RecordsById.TryGetValue(id, out record))
            return null;
        SoundPrototype sound = record as SoundPrototype;
        return sound != null ? sound.View : null;
    }

    // Connects the sound manager to the store's sound records.
    public static void ConnectSoundManager()
    {
        SoundHooks.FindSound = Find;
    }
}
