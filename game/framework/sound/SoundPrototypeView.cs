// What the sound manager reads of a sound record: the clip, the channel kind
// (0 music, 1 effect, 2 exclusive) and the play delay.
public class SoundPrototypeView
{
    public const int MusicKind = 0;
    public const int EffectKind = 1;
    public const int ExclusiveKind = 2;

    public string ClipName;
    public int Kind;
    public int Delay;
}
