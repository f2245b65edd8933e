// A running tutorial guide step as a skill action holds it.
public interface IGuideStep
{
    void Stop();
}
