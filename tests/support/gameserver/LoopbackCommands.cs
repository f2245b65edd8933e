using System;
using System.Collections.Generic;

// The loopback game server's answers when a test scripts none for a command:
// one entry per command code. A feature that adds a command adds its entry
// here; a command without one is answered {"result":0}.
internal static class LoopbackCommands
{
    // The hero manager's request of the heroes the player selected.
    public const int SelectedHeroes = 2301;

    public static readonly Dictionary<int, Func<LoopbackRequest, LoopbackReply>> Answers =
        new Dictionary<int, Func<LoopbackRequest, LoopbackReply>>
        {
            // The echo command of the tests: the request data back under "echo".
            { 1001, request => LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"echo\":" +
                                             (string.IsNullOrEmpty(request.dataText) ? "null" : request.dataText) + "}") },
            // Takes the selection: answers how many heroes it received.
            { SelectedHeroes, request => LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" +
                                                           PlayerDataKeys.SelectedHeroesParam + "\":" +
                                                           SelectionCount(request) + "}") },
        };

    static LoopbackCommands()
    {
        LoopbackLoginRoad.AddTo(Answers);
        LoopbackCampaign.AddTo(Answers);
        LoopbackBagCommands.AddTo(Answers);
        LoopbackTraining.AddTo(Answers);
        LoopbackChallengeEvent.AddTo(Answers);
        LoopbackSmallManagers.AddTo(Answers);
        LoopbackEventFeatures.AddTo(Answers);
        LoopbackEventWindows.AddTo(Answers);
        LoopbackActivity.AddTo(Answers);
        LoopbackSmallManagerStates.AddTo(Answers);
        LoopbackRanking.AddTo(Answers);
        LoopbackFriends.AddTo(Answers);
        LoopbackLegion.AddTo(Answers);
        LoopbackCatalog.AddTo(Answers);
        LoopbackRecharge.AddTo(Answers);
        LoopbackPayingFeatures.AddTo(Answers);
        LoopbackPets.AddTo(Answers);
        LoopbackLimitPackages.AddTo(Answers);
        LoopbackTalisman.AddTo(Answers);
    }

    private static int SelectionCount(LoopbackRequest request)
    {
        System.Collections.IList heroes = request.Data(PlayerDataKeys.SelectedHeroesParam) as System.Collections.IList;
        return heroes != null ? heroes.Count : -1;
    }
}
