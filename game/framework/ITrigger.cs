using System.Xml;

// A condition that fires its handlers when it is met: the tutorial's guide
// steps. A trigger record creates one and hands it, in this order, the
// creator's second and first arguments, the record's element and its id.
public interface ITrigger
{
    void AddFinishedHandler(TriggerHandler handler);
    void RemoveFinishedHandler(TriggerHandler handler);
    void SetSecondArgument(object argument);
    void SetFirstArgument(object argument);
    void SetElement(XmlNode element);
    void SetId(int id);
}
