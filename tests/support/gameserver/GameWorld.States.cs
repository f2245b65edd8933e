using System;
using System.Collections.Generic;

// The named starting states of the game server's world, each made in code
// from the sample game's content:
//
//   new-guest         the empty world: a new guest walks the log-in and the
//                     role creation.
//   every-feature     the first guest that logs in takes over a prepared
//                     player who has a role already, at a level that opens
//                     every level-gated feature, with VIP levels, currencies,
//                     heroes and a lineup, items of every kind, the first
//                     act cleared and the second open, rewards and tasks to
//                     claim; other players live in the world beside them.
//   short-of-stamina  every-feature, with less stamina than one fight costs.
//   short-of-premium  every-feature, with less premium currency than the
//                     shop's dearest goods cost.
//   first-act-ending  every-feature, the first act's last stage not won yet
//                     and the second act not reached: its gate still shut;
//                     no package on offer, so that the win that finishes the
//                     act unlocks the act's package.
//   rich-founder      every-feature, with more gold than founding a
//                     legion by gold costs.
//   legion-leader     every-feature, the prepared player leading the Iron
//                     Wolves, with a vice leader and two members.
//   souls-between-rounds
//                     every-feature, the battle soul event between its
//                     rounds: the next opens 25 s after the player first
//                     looks at the event.
//   hidden-levels-open
//                     every-feature, with the hidden levels open.
//   snatch-level-up   every-feature, a talisman snatch's win short of the
//                     next level (a lost snatch's experience keeps it below);
//                     the first stage's Normal win reaches it too.
//   tower-climbed     every-feature, standing on the tower's second floor
//                     with three floors beaten: a free reset, the beaten
//                     floors ahead and the automatic run are on offer.
//   tower-runs-spent  every-feature, the tower's runs of the day all used
//                     and four of its five purchases made.
//   tower-outmatched  every-feature, on the tower's top floor with every
//                     floor below beaten, the lineup the recruit alone, whom
//                     the top floor's four heroes always beat.
//   outnumbered       the first guest that logs in takes over a new player
//                     with a role whose lineup is one hero alone, the
//                     recruit, whom the first stage's two heroes always beat
//                     within a few rounds;
//                     no package is on offer, so that no offer may stand in
//                     the way back from the lost fight (it opens at random).
//   legion-applicants legion-leader, with two residents' applications to
//                     the Iron Wolves waiting on the leader.
internal sealed partial class GameWorld
{
    public const string NewGuestState = "new-guest";
    public const string EveryFeatureState = "every-feature";
    public const string ShortOfStaminaState = "short-of-stamina";
    public const string ShortOfPremiumState = "short-of-premium";
    public const string OutnumberedState = "outnumbered";
    public const string FirstActEndingState = "first-act-ending";

    public static readonly string[] StateNames =
    {
        NewGuestState, EveryFeatureState, ShortOfStaminaState, ShortOfPremiumState, OutnumberedState,
        FirstActEndingState, RichFounderState, LegionLeaderState, SoulsBetweenRoundsState,
        HiddenLevelState, SnatchLevelUpState, TowerClimbedState, TowerRunsSpentState,
        TowerOutmatchedState, LegionApplicantsState,
    };

    // The world of the named state; null for a name no state has.
    public static GameWorld Start(string name)
    {
        GameWorld world = new GameWorld();
        switch (name)
        {
            case NewGuestState:
                return world;
            case EveryFeatureState:
                world.PrepareEveryFeature();
                return world;
            case ShortOfStaminaState:
                world.PrepareEveryFeature().stamina = SampleGameContent.StageStamina - 1;
                return world;
            case ShortOfPremiumState:
                world.PrepareEveryFeature().premium = SampleGameContent.ShortOfPremium;
                return world;
            case OutnumberedState:
                world.PrepareOutnumbered();
                return world;
            case FirstActEndingState:
                world.PrepareFirstActEnding();
                return world;
            case RichFounderState:
                world.PrepareRichFounder();
                return world;
            case LegionLeaderState:
                world.PrepareLegionLeader();
                return world;
            case LegionApplicantsState:
                world.PrepareLegionApplicants();
                return world;
            case SoulsBetweenRoundsState:
                world.PrepareSoulsBetweenRounds();
                return world;
            case HiddenLevelState:
                world.PrepareHiddenLevel();
                return world;
            case SnatchLevelUpState:
                world.PrepareSnatchLevelUp();
                return world;
            case TowerClimbedState:
                world.PrepareTower(1, 0, 0);
                return world;
            case TowerOutmatchedState:
                world.PrepareTowerOutmatched();
                return world;
            case TowerRunsSpentState:
                world.PrepareTower(0, TowerRuns + TowerRunPurchases - 1, TowerRunPurchases - 1);
                return world;
            default:
                return null;
        }
    }

    // The prepared player and the other players of the world.
    private PlayerState PrepareEveryFeature()
    {
        lock (m_Lock)
        {
            foreach (SampleGameContent.Resident resident in SampleGameContent.Residents)
                AddResident(resident);
            long number = m_NextGuest++;
            Account account = NewAccount("guest" + Number(number), null, null);
            account.guestNumber = number;
            account.prepared = true;
            account.hasRole = true;
            PlayerState player = account.player;
            player.name = SampleGameContent.PreparedPlayerName;
            player.roleIndex = 0;
            SampleGameContent.PreparedPlayer prepared = SampleGameContent.EveryFeaturePlayer;
            player.level = prepared.level;
            player.experience = SampleGameContent.PlayerLevelEnd(prepared.level - 1) + prepared.experienceIntoLevel;
            player.coins = prepared.coins;
            player.premium = prepared.premium;
            player.stamina = prepared.stamina;
            player.vipLevel = prepared.vipLevel;
            // What the VIP level took, with none of the sample packages bought.
            player.recharged = SampleGameContent.VipThresholds[prepared.vipLevel];
            ClearHeroes(player);
            long id = BaseItemData.FirstLeadId;
            for (int i = 0; i < prepared.heroes.Length; i++)
            {
                player.heroes[id] = prepared.heroes[i];
                if (i < prepared.lineupSize)
                    player.lineup.Add(id);
                id = id == BaseItemData.FirstLeadId ? 20001 : id + 1;
            }
            foreach (KeyValuePair<int, int> item in prepared.items)
                player.items[item.Key] = (player.items.ContainsKey(item.Key) ? player.items[item.Key] : 0) + item.Value;
            // The first act cleared at every tier, the next open.
            foreach (int stage in SampleGameContent.FirstActStages)
                player.stages[stage] = SampleGameContent.StarsPerStage;
            player.stages[SampleGameContent.SecondActStages[0]] = 0;
            PrepareHoldings(player, prepared);
            PrepareHeroesAndGear(player);
            PrepareEvents(player);
            // Friends with the two strongest players, one gift from the first.
            for (int i = 0; i < SampleGameContent.PreparedFriends; i++)
            {
                Account friend = FindAccountLocked(SampleGameContent.Residents[i].account);
                player.friends.Add(friend.name);
                friend.player.friends.Add(account.name);
            }
            player.giftsReceived[FriendGiftId] = SampleGameContent.Residents[0].account;
            SetCount(player, ArenaPointsCount, prepared.arenaPoints);
            SetCount(player, TowerBeatenCount, SampleGameContent.PreparedTowerFloors);
            SetCount(player, SoulScoreCount, SampleGameContent.PreparedSoulScore);
            SetCount(player, EnergySpentCount, EnergyCap - SampleGameContent.PreparedEnergy);
            PrepareLegions();
            // One of each of the sample talisman's pieces: enough to compose it.
            SetTalismanPieces(player, 1, 1, 1, 1);
            Notify();
            return player;
        }
    }

    // A new player with a role, the recruit alone in its lineup and the
    // first stage open: a fight it cannot win, lost within a few rounds.
    private PlayerState PrepareOutnumbered()
    {
        lock (m_Lock)
        {
            long number = m_NextGuest++;
            Account account = NewAccount("guest" + Number(number), null, null);
            account.guestNumber = number;
            account.prepared = true;
            account.hasRole = true;
            PlayerState player = account.player;
            player.name = SampleGameContent.PreparedPlayerName;
            player.roleIndex = 0;
            ClearHeroes(player);
            player.heroes[BaseItemData.FirstLeadId] = SampleGameContent.RecruitHero;
            player.lineup.Add(BaseItemData.FirstLeadId);
            LoopbackLimitPackages.OfferNone();
            Notify();
            return player;
        }
    }

    // A player of the world who never logs in: the others a player meets
    // in rankings, the arena, the friends' lists and the legions.
    private void AddResident(SampleGameContent.Resident resident)
    {
        Account account = NewAccount(resident.account, null, null);
        account.hasRole = true;
        PlayerState player = account.player;
        player.name = resident.name;
        player.level = resident.level;
        player.experience = SampleGameContent.PlayerLevelEnd(resident.level - 1);
        player.vipLevel = resident.vipLevel;
        ClearHeroes(player);
        long id = BaseItemData.FirstLeadId;
        foreach (int hero in resident.lineup)
        {
            player.heroes[id] = hero;
            player.lineup.Add(id);
            if (!BaseItemData.IsLeadId(id))
                SetHeroLevel(player, id, resident.level);
            id = id == BaseItemData.FirstLeadId ? 20001 : id + 1;
        }
        ResidentProgress(player, System.Array.IndexOf(SampleGameContent.Residents, resident));
    }
}
