// The tutorial's driver as the campaign sees it: while it is busy the
// campaign holds back its own prompts.
public interface ITutorialDriver
{
    bool IsBusy();
}
