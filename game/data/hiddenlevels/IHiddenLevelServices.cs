using System;

// What the hidden levels reach outside their own tables: the switch that
// lets any level be offered, the box that offers one and the scene change
// into it. The manager takes one when it is made.
public interface IHiddenLevelServices
{
    bool IsSwitchOn(HiddenLevelManager manager);

    void ConfirmBox(string text, Action enter);

    void ChangeScene(int levelId);
}
