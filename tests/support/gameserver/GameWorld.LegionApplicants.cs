// A starting state of the legions' applications: the prepared player leads
// the Iron Wolves (as in legion-leader), and two residents wait on its
// answer: Dagny, who left the Iron Wolves and asks to come back, and Eamon,
// who left the Silver Oaks for them.
internal sealed partial class GameWorld
{
    public const string LegionApplicantsState = "legion-applicants";
    public static readonly int[] SampleApplicants = { 3, 4 };

    private void PrepareLegionApplicants()
    {
        PrepareLegionLeader();
        lock (m_Lock)
        {
            LegionState wolves = null;
            foreach (LegionState candidate in m_Legions.Values)
            {
                if (candidate.name == SampleGameContent.SampleLegions[0].name)
                    wolves = candidate;
            }
            foreach (int resident in SampleApplicants)
            {
                Account applicant = FindAccountLocked(SampleGameContent.Residents[resident].account);
                LegionState left;
                if (applicant.player.legion != null && m_Legions.TryGetValue(applicant.player.legion, out left))
                {
                    LegionLog(left, "leave", applicant, string.Empty);
                    Disenrol(left, applicant.name);
                }
                wolves.applicants[applicant.name] = SampleGameContent.LegionApplicationText;
                applicant.player.legionsApplied.Add(wolves.id);
            }
            Notify();
        }
    }
}
