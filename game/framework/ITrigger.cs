// A condition that fires its handlers when it is met: the tutorial's guide
// steps. The tutorial scripting adds the members through which the steps are
// built and driven.
public interface ITrigger
{
    void AddFinishedHandler(TriggerHandler handler);
    void RemoveFinishedHandler(TriggerHandler handler);
}
