using System;
using System.Collections.Generic;

// The events' and the other features' requests the stateless answers do
// not cover, on the game server's world (the battle soul event's in
// GameWorld.BattleSouls). The official events' list claims and the
// event's third claim list wait for progress the sample events hold none
// of, so they are refused; the official
// events' kind actions answer the events' counts as they stand. The
// talisman's contest state is the pieces held; the sample world keeps no
// details of a piece's holders or of a snatch target beyond the list. No
// store channel stands behind the sample server, so a recharge order (and
// the event's recharge package) is refused rather than credited on trust.
// A pet's grade and update answer the pets as they are. The legion's
// applicants are none.
internal sealed partial class GameWorld
{
    private void AddEventFeatures()
    {
        AddBattleSoulFeatures();
        m_Features[SampleGameContent.EventAction109513Code] = account => LoopbackReply.Result(NothingToClaimResult);
        m_Features[SampleGameContent.EventAction491Code] = account => LoopbackReply.Result(NotOfferedResult);
        for (int i = 0; i < SampleGameContent.RechargeRequests.Length; i++)
            m_Features[SampleGameContent.FirstRechargeCode + i] = account => LoopbackReply.Result(NotOfferedResult);
        // The kind actions answer the quad counts; the list claims and the
        // triples have nothing to claim.
        m_Features[SampleGameContent.FirstOfficialActionCode] = account => Ok(Values(
            Number(OfficialEventsManager.QuadSection),
            Values(EventKeys.First, "3", EventKeys.Second, "0", EventKeys.Third, "0", EventKeys.Fourth, "0")));
        m_Features[SampleGameContent.FirstOfficialActionCode + 1] = account => Ok(Values(
            Number(OfficialEventsManager.QuadSectionB),
            Values(EventKeys.First, "3", EventKeys.Second, "0", EventKeys.Third, "0", EventKeys.Fourth, "0")));
        for (int i = 2; i < SampleGameContent.OfficialActionRequests.Length; i++)
            m_Features[SampleGameContent.FirstOfficialActionCode + i] = account => LoopbackReply.Result(NothingToClaimResult);
        m_Features[SampleGameContent.FragmentDetailCode] = account => LoopbackReply.Result(UnknownThingResult);
        m_Features[SampleGameContent.OpponentDetailCode] = account => LoopbackReply.Result(UnknownThingResult);
    }
}
