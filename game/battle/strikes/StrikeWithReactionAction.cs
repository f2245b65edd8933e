// A strike whose damage comes from the skill's second formula and whose
// struck units play their end reactions once the follow-ups are back: a
// block starts a follow-up instead of a counter-attack.
public class StrikeWithReactionAction : StrikeAction
{
    public StrikeWithReactionAction()
    {
        counterAttacks = false;
        blockFollowUp = true;
        endReactions = true;
        followUpScript = ReactionFollowUpScript;
        copyReactionKind = true;
        secondFormula = true;
    }
}
