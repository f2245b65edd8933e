// What the running guide has reached: the guide whose operation locks apply,
// the value guide conditions compare with, and its state (2: the guide is no
// longer reported to the server).
public class GuideRecord
{
    public const int StateUnreported = 2;

    public int guideId;
    public int guideValue;
    public int state;
}
