// A strike with follow-up skills only: a block shows the counter effect and,
// when the unit still stands, starts a follow-up like the other hits; nobody
// counter-attacks and no end reactions follow.
public class StrikeFollowUpAction : StrikeAction
{
    public StrikeFollowUpAction()
    {
        counterAttacks = false;
        blockFollowUp = true;
        blockCounterEffect = true;
        followUpScript = ReactionFollowUpScript;
        copyReactionKind = true;
    }
}
