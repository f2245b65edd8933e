// A window that stands for one the test does not build: registered under a
// type's path with WindowBench.RegisterRecording, it keeps the data it was
// opened with, so that a test sees what another window was asked to show.
public class RecordingWindow : BaseWindow
{
    public EnumUIType type;
    public object data;
    public int opened;

    public override EnumUIType GetUIType()
    {
        return type;
    }

    public override void SetShown(object openData)
    {
        data = openData;
        opened++;
        base.SetShown(openData);
    }
}
