using System.Collections.Generic;
using System.Globalization;

// The sample text table: every text the game can show by its id, in
// English, grouped by the feature that shows it. A feature's new texts go
// into its group (or a new group called from Texts); the text check of the
// game tests (tests/game/texts) fails on any id the game's code, records or
// windows name that is missing here. A text with placeholders takes them in
// the order its caller passes its arguments ({0} the first).
public static partial class SampleGameContent
{
    public static string TextTableText()
    {
        List<string> records = new List<string>();
        foreach (KeyValuePair<int, string> text in Texts())
            records.Add(Record(ConfigAttributes.Id, text.Key, ConfigAttributes.Content, text.Value));
        return Table("Texts", records.ToArray());
    }

    // The tips of the news line along the main city's top.
    public const int FirstTip = 1000801;
    public static readonly string[] Tips =
    {
        "Tap Stages to march into the act.", "Three stars on a stage pay its best reward.",
        "The act's chest opens at three stars.", "Each stage can be fought five times a day.",
        "Heroes in the lineup fight together.", "The lead hero's level is yours.",
        "A fight costs six stamina.", "Stamina comes back over time.", "Tap Heroes to see your heroes.",
        "Tap City to come back here.", "Items from the stages wait in the bag.", "Higher tiers pay more gold.",
    };

    // The loading screen's tips, one for each of its tip texts, and the
    // captions of its five pictures.
    public static readonly string[] LoadingTips =
    {
        "Stronger heroes clear stages with more stars.", "Equipment raises a hero's attributes.",
        "A legion's hall pays a visit reward each day.", "The arena ranks you against other players.",
        "Salvaged equipment pays back materials.", "Pets fight beside the lineup.",
        "Log in each day for the welfare gift.", "Shards gather into new heroes.",
        "Tasks pay points toward their tier's chest.",
    };
    public static readonly string[] LoadingPictureCaptions =
    {
        "The green vale", "The copper gate", "The blue harbour", "The violet keep", "The golden plains",
    };

    public static Dictionary<int, string> Texts()
    {
        Dictionary<int, string> texts = new Dictionary<int, string>();
        AddServerTexts(texts);
        AddWorldRefusalTexts(texts);
        AddSpecialTexts(texts);
        AddRewardTexts(texts);
        AddLoginTexts(texts);
        AddCityTexts(texts);
        AddHeroTexts(texts);
        AddHeroShareTexts(texts);
        AddEquipmentTexts(texts);
        AddBagTexts(texts);
        AddStageTexts(texts);
        AddChallengeTexts(texts);
        AddArenaTexts(texts);
        AddBattleTexts(texts);
        AddSocialTexts(texts);
        AddLegionTexts(texts);
        AddEventTexts(texts);
        AddWelfareTexts(texts);
        AddShopTexts(texts);
        AddSystemTexts(texts);
        AddButtonCaptionTexts(texts);
        return texts;
    }

    // Adds a text; an id given twice is a fault of this table, found when the
    // sample data is built.
    private static void Add(Dictionary<int, string> texts, int id, string text)
    {
        if (texts.ContainsKey(id))
            throw new System.ArgumentException("The text " + id.ToString(CultureInfo.InvariantCulture) +
                                               " is in the sample text table twice.");
        texts.Add(id, text);
    }

    // The game server's refusals, by their result codes.
    private static void AddServerTexts(Dictionary<int, string> texts)
    {
        Add(texts, WrongPasswordResult, "The account or the password is wrong.");
        Add(texts, WrongIdentityResult, "This login is not for this server.");
        Add(texts, UnknownSessionResult, "The session has ended: please log in again.");
        Add(texts, AccountTakenResult, "That account name is taken.");
        Add(texts, StageNotOpenResult, "That stage is not open yet.");
        Add(texts, AlreadyClaimedResult, "That reward has been claimed already.");
        Add(texts, NotEnoughStarsResult, "The chest needs more stars.");
        Add(texts, NotEnoughStaminaResult, "Not enough stamina.");
        Add(texts, LevelTooLowResult, "Your level is too low for that reward.");
        Add(texts, CountTooLowResult, "Clear more stages for that reward.");
        Add(texts, NameRefusedResult, "That name cannot be used.");
        Add(texts, NameTakenResult, "That name is taken.");
        Add(texts, ProgressTooLowResult, "Earn more stars for that reward.");
        Add(texts, TaskProgressTooLowResult, "Finish more tasks for that reward.");
        Add(texts, LegionNotLeaderResult, "Only the legion's leader may do that.");
        Add(texts, LegionCannotFoundResult, "A legion needs a name, and you must leave yours first.");
        Add(texts, LegionWrongPasswordResult, "The legion password is wrong.");
        Add(texts, LegionAlreadyDonatedResult, "You have donated this period already.");
        Add(texts, LegionCannotUpgradeResult, "The legion cannot rise a level now.");
        Add(texts, PetTooFewFragmentsResult, "Not enough fragments for this pet yet.");
        Add(texts, PetUnknownResult, "That pet is not yours.");
        Add(texts, EventNothingLeftResult, "Nothing of that is left in the event.");
        Add(texts, 20004, "Not enough gold.");
    }

    // The log-in, the accounts, the server list and the role's creation.
    private static void AddLoginTexts(Dictionary<int, string> texts)
    {
        Add(texts, RoleCreateWindow.NoNameText, "No random name is left: type one.");
        Add(texts, TextValidator.TooShortText, "Use at least {1} characters.");
        Add(texts, TextValidator.TooLongText, "Use at most {1} characters.");
        Add(texts, TextValidator.NameCharactersText, "A name may hold only letters and digits.");
        Add(texts, TextValidator.AccountTooShortText, " needs at least {0} characters.");
        Add(texts, TextValidator.AccountTooLongText, " may have at most {0} characters.");
        Add(texts, TextValidator.AccountCharactersText, " may hold only letters and digits.");
        Add(texts, AccountNamePrefixText, "The account");
        Add(texts, AccountPasswordPrefixText, "The password");
        Add(texts, AccountLoginWindow.AccountHintText, "Account");
        Add(texts, AccountLoginWindow.PasswordHintText, "Password");
        Add(texts, AccountLoginWindow.RepeatHintText, "Again");
        Add(texts, AccountLoginWindow.MailHintText, "Mail");
        Add(texts, RegisterWindow.TooShortText, "Account and password need at least two characters each.");
        Add(texts, RegisterWindow.BadOptionalText, "The mail address is not valid.");
        Add(texts, AccountLoginWindow.EmptyAccountText, "Enter your account.");
        Add(texts, LoginWindow.MissingAccountText, "Log in or play as a guest first.");
        Add(texts, ChangePasswordWindow.EmptyCurrentText, "Enter your current password.");
        Add(texts, ChangePasswordWindow.WrongCurrentText, "The current password is wrong.");
        Add(texts, ChangePasswordWindow.SameAsCurrentText, "The new password is the current one.");
        Add(texts, ChangePasswordWindow.CurrentLabelText, "Current password");
        Add(texts, ChangePasswordWindow.NewLabelText, "New password");
        Add(texts, ServerManager.BoundGuestText, "This guest is bound to the account {0}: log in as {1}.");
        Add(texts, ServerManager.NoNewRolesText, "This server takes no new roles.");
        Add(texts, ServerListCell.ClosedText, "This server is closed for now.");
    }

    // The main city, its news line, the loading screen and the level gates.
    private static void AddCityTexts(Dictionary<int, string> texts)
    {
        for (int i = 0; i < Tips.Length; i++)
            Add(texts, FirstTip + i, Tips[i]);
        for (int i = 0; i < LoadingWindow.TipIds.Length; i++)
            Add(texts, int.Parse(LoadingWindow.TipIds[i], CultureInfo.InvariantCulture), LoadingTips[i]);
        for (int i = 0; i < LoadingWindow.PictureCount; i++)
            Add(texts, LoadingWindow.FirstPictureText + i, LoadingPictureCaptions[i]);
        Add(texts, LevelGate.LevelRequiredText, "Opens at level {0}.");
        Add(texts, LevelGate.AboveEightText, "Opens after level 8.");
        Add(texts, LevelGate.LevelAndVip1Text, "Opens at level 15 with VIP 1.");
        Add(texts, LevelGate.LevelAndVip3Text, "Opens at level 15 with VIP 3.");
        Add(texts, LevelGate.Vip2Text, "Opens at VIP 2.");
        Add(texts, LoginEntryCell.NoStageText, "No stage is open for that yet.");
        Add(texts, QuitConfirmWindow.MessageText, "Leave the game?");
        Add(texts, RenameWindow.RenamedText, "Your name was changed.");
        Add(texts, RedeemCodeWindow.EmptyCodeText, "Enter a code.");
        Add(texts, PlayerEffectWindow.NoPropText, "You have none of that item.");
        Add(texts, PlayerEffectWindow.StartedText, "The effect runs for {0} hours.");
        Add(texts, HiddenLevelManager.NormalText, "A hidden stage has opened. Enter it?");
        Add(texts, HiddenLevelManager.MemberText, "A hidden members' stage has opened. Enter it?");
        Add(texts, HiddenLevelManager.DevelopersText, "A hidden builders' stage has opened. Enter it?");
        Add(texts, FeatureManager468.PromptText, "A new feature is open. Try it now?");
    }

    // The heroes, their levels, advances, positions, bonds and the squad.
    private static void AddHeroTexts(Dictionary<int, string> texts)
    {
        Add(texts, HeroLevelUpWindow.StockTooLowText, "Not enough experience stock.");
        Add(texts, HeroLevelUpWindow.AtPlayerLevelText, "A hero cannot pass your own level.");
        Add(texts, HeroLevelUpWindow.NothingToFeedText, "Pick something to feed first.");
        Add(texts, HeroLevelUpWindow.PlayerLevelText, "Raise your own level first.");
        Add(texts, HeroAdvanceWindow.MaterialsMissingText, "Not enough materials to advance.");
        Add(texts, HeroAdvanceWindow.LastStageText, "This hero is fully advanced.");
        Add(texts, HeroAdvanceWindow.LevelTooLowText, "The hero needs level {0} to advance.");
        Add(texts, HeroAdvanceWindow.LeadLevelTooLowText, "The lead hero's level is too low.");
        Add(texts, SquadDetailPanel.NothingToUpgradeText, "Nothing can be upgraded now.");
        Add(texts, SquadDetailPanel.NoHeroText, "Pick a hero first.");
        Add(texts, SquadDetailPanel.AutoEquippedText, "The best equipment is on.");
        Add(texts, PositionTabCell.LockedText, "Opens at level {0}.");
        Add(texts, Window860.ChangeHereText, "Change the hero in the lineup.");
        Add(texts, Window860.NoBondsText, "This hero has no bonds.");
        Add(texts, Window860.NoUnlocksText, "Nothing more unlocks.");
        Add(texts, HeroDrawManager.NoSpaceTip, "The hero list is full.");
        Add(texts, HeroDrawManager.SoldOutTip, "Sold out.");
        Add(texts, HeroDrawManager.OrderDoneMessage, "Your purchase is done.");
        Add(texts, HeroManager.NothingSelectedText, "Nothing is selected.");
        Add(texts, HeroListWindowBase.ExpandConfirmText, "Add more room for {0} diamonds?");
        Add(texts, GreatSoldierDetailWindow.MaxLevelText, "It is at its highest level.");
        Add(texts, AdvanceRingWindow.CurrencyShortText, "Not enough gold.");
        Add(texts, AdvanceRingWindow.UnlitMarkersText, "Light every marker first.");
        Add(texts, AdvanceRingWindow.StagesLeftText, "{0} more stages to go.");
        Add(texts, AdvanceRingWindow.LastStageText, "The last stage.");
        Add(texts, PetLevelPanel.CaptionText, "Level");
    }

    // Equipment, treasures and their selection.
    private static void AddEquipmentTexts(Dictionary<int, string> texts)
    {
        Add(texts, EquipPieceWindowBase.GradeTooLowText, "This grade cannot be refined.");
        Add(texts, EquipRefineWindow.StonesMissingText, "Not enough refining stones.");
        Add(texts, EquipStrengthenWindow.LevelCapText, "It is as strong as your level allows.");
        Add(texts, TreasureRefineWindow.MaterialsShortText, "Not enough materials.");
        Add(texts, BagTreasureCellUI.NoRefineText, "This treasure cannot be refined.");
        Add(texts, BagTreasureCellUI.NoStrengthenText, "This treasure cannot be strengthened.");
        Add(texts, TreasureListCell.ListFullText, "No more can be picked.");
        Add(texts, TreasureListCell.OnePickFullText, "Only one can be picked.");
        // By the salvage's tabs: equipment, heroes, treasures.
        Add(texts, SalvagePickWindowBase.TitleTexts[0], "Pick equipment");
        Add(texts, SalvagePickWindowBase.TitleTexts[1], "Pick heroes");
        Add(texts, SalvagePickWindowBase.TitleTexts[2], "Pick treasures");
        Add(texts, SalvageWindow.RebirthConfirmText, "Rebirth returns the hero to level 1. Go on?");
        Add(texts, SalvageWindow.DecomposeHelpText, "Decomposing pays back the materials spent.");
        Add(texts, SalvageWindow.RebirthHelpText, "Rebirth pays back what raised the hero.");
        Add(texts, SalvageWindow.HeroesEmptyTip, "No hero can be salvaged.");
        Add(texts, SalvageWindow.EquipmentEmptyTip, "No equipment can be salvaged.");
        Add(texts, SalvageWindow.TreasuresEmptyTip, "No treasure can be salvaged.");
    }

    // The bag, items and their use.
    private static void AddBagTexts(Dictionary<int, string> texts)
    {
        Add(texts, GoodsHelper.BagItemsFullText, "The bag is full.");
        Add(texts, GoodsHelper.EquipmentFullText, "The equipment bag is full.");
        Add(texts, GoodsHelper.HeroesFullText, "The hero list is full.");
        Add(texts, GoodsHelper.BagTreasuresFullText, "The treasure bag is full.");
        Add(texts, BatchSelectWindowBase.SoldText, "Gained {0} gold.");
        Add(texts, 1000304, "Gained {0} experience.");
        Add(texts, 1000305, "Gained {0} stamina.");
        Add(texts, 1000306, "Gained {0} energy.");
        Add(texts, PackWindowBase.LevelRequiredText, "This item needs level {0}.");
        Add(texts, ItemGridWindow.NoteText, "The items you may win.");
    }

    // The campaign's stages, their tiers and attempts, and the refills.
    private static void AddStageTexts(Dictionary<int, string> texts)
    {
        Add(texts, PveActWindow.LevelNeededText, "The next act opens at level {0}.");
        Add(texts, PveStageCell.NoAttemptsText, "No attempts are left today.");
        Add(texts, EntryPurchaseWindow.AllBoughtText, "Every purchase of today is used.");
        Add(texts, PveStageCell.AttemptsLeftText, "Attempts are still left.");
        Add(texts, StageTierRow.ClearCooldownText, "Fight again now for {0} diamonds?");
        Add(texts, StageTierRow.NoAttemptsText, "No attempts are left for this tier.");
        Add(texts, StageTierRow.SecondTierLockedText, "Win the first tier to open this one.");
        Add(texts, StageTierRow.ThirdTierLockedText, "Win the second tier to open this one.");
        Add(texts, ItemRefillWindow.NoPurchaseLeftText, "No purchase is left today.");
        Add(texts, ItemRefillWindow.NoStaminaItemText, "You have no stamina item.");
        Add(texts, ItemRefillWindow.StaminaDescription, "Stamina pays for the stages' fights.");
        Add(texts, ItemRefillWindow.EnergyDescription, "Energy pays for the challenges.");
        Add(texts, ItemRefillWindow.NoEnergyItemText, "You have no energy item.");
        Add(texts, TimedStageWindow.HelpText, "Send a hero to the stage; it gathers goods over time.");
        Add(texts, TimedStageWindow.StartedTip, "Started at VIP {0} for {1} hours.");
        Add(texts, TimedStageWindow.StoppedTip, "Stopped.");
        Add(texts, PveStageCell.TimedStageOfferText, "Timed stage");
        Add(texts, TimedGoodsCell.ExpiredRefusedText, "This offer has ended.");
        Add(texts, GoodsRowWindow.VipRequiredText, "This needs VIP {0}. Recharge now?");
    }

    // The challenge tower and its runs, and the treasure snatches.
    private static void AddChallengeTexts(Dictionary<int, string> texts)
    {
        Add(texts, ChallengeAutoStart.RunsOverText, "The tower is cleared for today.");
        Add(texts, ChallengeAutoStart.AutoRunningText, "The automatic run is climbing: stop it to fight.");
        Add(texts, ChallengeAutoStart.NoPurchaseLeftText, "No runs are left, and none to buy today.");
        Add(texts, ChallengeAutoStart.BuyRunsText, "No runs are left. Buy a run for {0} gems?");
        Add(texts, ChallengeWindow.NoResetLeftText, "No reset is left today.");
        Add(texts, ChallengeWindow.LastFloorText, "This is the top floor: it cannot be reset.");
        Add(texts, ChallengeWindow.FreeResetText, "Go back to the first floor for free?");
        Add(texts, ChallengeWindow.PaidResetText, "Go back to the first floor for {0} gems?");
        Add(texts, ChallengeWindow.CannotAutoRunText, "Clear a floor first to run on by yourself.");
        Add(texts, ChallengeWindow.ClaimTierText, "Clear {0} beaten floors at once?");
        AddTowerTexts(texts);
        Add(texts, ChallengeEventManager.ActionDoneText, "Done.");
        Add(texts, ChallengeEventManager.ActionFailedText, "That did not work.");
        Add(texts, DebrisSnatchWindow.RefusedText, "The snatch was refused.");
        Add(texts, DebrisSnatchWindow.ClosedText, "Snatching is closed for now.");
        Add(texts, DebrisSnatchWindow.EffectRunningText, "A truce is running.");
        Add(texts, QuickSnatchResultWindow.NothingWonText, "Nothing was won.");
    }

    private static void AddArenaTexts(Dictionary<int, string> texts)
    {
        Add(texts, ArenaShopCell.LevelText, "Your arena level is too low.");
        Add(texts, ArenaShopCell.PointsText, "Not enough arena points.");
        Add(texts, ArenaWindow.SettlementText, "The arena is counting its ranks.");
        // The countdown runs to the daily settlement of the ranks; during it
        // the countdown hides.
        Add(texts, ArenaChallengeCell.CountdownCaption, "Ranks settle in");
        Add(texts, ArenaChallengeCell.SettlementCaption, "Ranks settling");
        Add(texts, ArenaWindow.PointsCaptionText, "Arena points");
        Add(texts, ArenaWindow.VipCaptionText, "VIP");
        Add(texts, ArenaWindow.RemainingCaptionText, "Left");
        Add(texts, ArenaLuckyRankWindow.WinnersTitleText, "Last winners");
        Add(texts, ArenaLuckyRankWindow.LuckyRanksTitleText, "Lucky ranks");
        Add(texts, ArenaLuckyRankWindow.PlayerCaptionText, "Player");
        Add(texts, ArenaLuckyRankWindow.RewardCaptionText, "Reward");
    }

    // The battle's controls and its lineup.
    private static void AddBattleTexts(Dictionary<int, string> texts)
    {
        Add(texts, BattleSpeedControl.LowLevelTip, "Faster fights open at a higher level.");
        Add(texts, BattleSpeedControl.MiddleSpeedTip, "Double speed opens at a higher level.");
        Add(texts, BattleWindow.AutoRefusedTip, "Auto fighting opens at a higher level.");
        Add(texts, BattleSoulFightWindow.NotReadyText, "Not ready yet.");
        Add(texts, BattleSoulFightWindow.BoostWaitText, "Wait for the boost.");
        Add(texts, BattleSoulFightWindow.AutoLevelText, "Auto fighting opens at a higher level.");
        Add(texts, BattleSoulRewardWindow.MultipliedBonusText, "Your share {0} %, rewards x{1}");
        Add(texts, BattleSoulRewardWindow.PlainBonusText, "Your share {0} %");
        Add(texts, LineupDetailPanel.NoUnitText, "No unit stands there.");
        Add(texts, FormationBattleWindow.ReviveText, "Revive for {0} diamonds?");
        Add(texts, BattleSoulPrototype.FirstKindText, BattleSoulKindNames[0]);
        Add(texts, BattleSoulPrototype.FirstKindText + 1, BattleSoulKindNames[1]);
        Add(texts, BattleSoulPrototype.FirstKindText + 2, BattleSoulKindNames[2]);
    }

    // The chat, the friends, the contacts and the messages.
    private static void AddSocialTexts(Dictionary<int, string> texts)
    {
        Add(texts, ChatWindow.EmptyMessageText, "Type a message first.");
        Add(texts, ChatWindow.NoTargetText, "Pick who to talk to.");
        Add(texts, ChatWindow.NoGroupText, "You are in no legion.");
        Add(texts, ChatWindow.LevelTooLowText, "Chat opens at level {0}.");
        Add(texts, ChatNoPlayerResult, "No player goes by that name.");
        Add(texts, FriendManager.FriendAskedTipOn, "Friend request sent.");
        Add(texts, FriendManager.FriendAskedTipOff, "The request could not be sent.");
        Add(texts, FriendManager.GiftSentTip, "Gift sent.");
        Add(texts, FriendManager.MessageSentTip, "Message sent.");
        Add(texts, FriendManager.FriendDeletedTip, "Friend removed.");
        Add(texts, FriendManager.GiftGainTip, "Your friends sent {0} energy.");
        Add(texts, MessageWindow.NoMoreText, "No more messages.");
        Add(texts, ContactsWindow.NoMoreText, "No more contacts.");
        Add(texts, ContactsWindow.NoNextPageText, "No more players to show.");
        Add(texts, ContactsWindow.EmptySearchText, "Type a name to search for.");
        Add(texts, ContactEntryView.LimitReachedText, "Your energy is full: take the gifts later.");
        Add(texts, ContactEntryView.MessageToSelfText, "You cannot befriend yourself.");
        Add(texts, ContactInfoWindow.NotAllowedText, "You have fought this friend enough today.");
        Add(texts, ContactNoteWindow.EmptyText, "Type a note first.");
        Add(texts, ContactActionWindow.ConfirmText, "Remove {0} from your friends?");
        Add(texts, ContactInfoWindow.StrengthHintText, "Strength");
        Add(texts, ContactInfoWindow.FightsHintText, "Fights today");
        Add(texts, ContactInfoWindow.OwnStrengthHintText, "Yours");
        Add(texts, TextEntryWindow.NoTextText, "Type something first.");
        Add(texts, TextEntryWindow.NoChoiceText, "Pick one first.");
        Add(texts, 30106, "Friend request sent.");
    }

    private static void AddLegionTexts(Dictionary<int, string> texts)
    {
        Add(texts, 30101, "No applications wait.");
        Add(texts, 30102, "Refuse every application?");
        Add(texts, 30107, "You cannot found a legion yet.");
        Add(texts, 30120, "You cannot join a legion yet.");
        Add(texts, 30121, "Enter the password.");
        Add(texts, 30122, "Not available yet.");
        Add(texts, 1000747, "That is your own legion.");
        Add(texts, 30041, "The legion's funds do not suffice.");
        Add(texts, 30104, "The legion's funds do not suffice.");
        Add(texts, 30105, "The legion is at its highest level.");
        Add(texts, 30110, "The new passwords differ.");
        Add(texts, 30111, "Enter the legion password.");
        Add(texts, 30112, "Your contribution does not suffice.");
        Add(texts, 30113, "Sold out.");
        Add(texts, 30114, "You bought this already.");
        Add(texts, 30115, "You bought as many as allowed.");
        Add(texts, 30123, "No free visit is left.");
        Add(texts, 30124, "The hall is at its highest level.");
        Add(texts, 30151, "Visit the hall for free?");
        Add(texts, 30186, "Leave the legion?");
        Add(texts, 30207, "The shop's level is too low.");
        Add(texts, 30211, "A visit costs 50 contribution.");
        Add(texts, 1000764, "The password was changed.");
        Add(texts, 1000769, "Only the leader may dissolve the legion.");
        Add(texts, 1000770, "The shop may not pass the legion's level.");
        Add(texts, 1000771, "The hall may not pass the legion's level.");
        Add(texts, 1000772, "The leader cannot be expelled.");
        Add(texts, LegionMainWindow.FundsCaptionText, "Funds");
        Add(texts, LegionMainWindow.ContributionCaptionText, "Contribution");
        Add(texts, LegionMainWindow.VisitsCaptionText, "Visits");
    }

    // The official events, the activities and their scenes.
    private static void AddEventTexts(Dictionary<int, string> texts)
    {
        Add(texts, GrowthFundCell.NotBoughtTip, "Buy the growth fund first.");
        Add(texts, EventNotRunningResult, "That is not open now: come back at its time.");
        Add(texts, EventShortResult, "Not reached yet: keep going in the event.");
        Add(texts, 30126, "Not enough draws left.");
        Add(texts, 30192, "Lunch and dinner: come and eat!");
        Add(texts, 30193, "The harvest feast is served.");
        Add(texts, 30225, "The winter feast is served.");
        Add(texts, 30194, "Harvest prizes");
        Add(texts, 30195, "Harvest extras");
        Add(texts, 30196, "Feast prizes");
        Add(texts, 30197, "Feast extras");
        Add(texts, 1000766, "Often won");
        Add(texts, 1000767, "Sometimes won");
        Add(texts, MealStaminaWindow.StaminaItem, " stamina");
        Add(texts, TokenEventWindow.PaidConfirmText, "This costs diamonds. Go on?");
        Add(texts, EventPageWindow.EventOverText, "This event is over.");
        Add(texts, RecruitEventWindow.HelpText, "Each draw recruits a hero; every tenth is rare or better.");
        Add(texts, EventSceneWindow.RunningBubbleText, "The event is on!");
        Add(texts, EventSceneWindow.RunningTitleText, "Now running");
        Add(texts, EventSceneWindow.EndedBubbleText, "The event has ended.");
        Add(texts, 30212, "Come and join in!");
        Add(texts, 30213, "Prizes wait inside.");
        Add(texts, 30214, "Every day brings a new reward.");
        Add(texts, FeatureManager446.TimeWindowClaimedText, "Claimed for this time.");
        Add(texts, FeatureManager347.EnterFailedText, "The event cannot be entered now.");
    }

    // Welfare, log-in rewards, gifts and claims.
    private static void AddWelfareTexts(Dictionary<int, string> texts)
    {
        Add(texts, TaskTierWindow.RequirementText, "Needs {0} task points.");
        Add(texts, LevelRewardWindow.ClaimedTip, "Reward claimed.");
        Add(texts, WelfareProgressRewardWindow.ClaimedTip, "Reward claimed.");
        Add(texts, CountRewardWindow.ClaimedTip, "Reward claimed.");
        Add(texts, ClaimListWindow.NothingToClaimText, "Nothing to claim yet.");
        Add(texts, ClaimListWindow.ClaimedText, "Claimed.");
        Add(texts, TimedGiftWindow.CountingText, "Ready soon");
        Add(texts, TimedGiftWindow.ReadyText, "Ready to claim");
        Add(texts, MonthlyPackWindow.StillRunningText, "Your pack runs for a while yet.");
        Add(texts, MonthlyPackWindow.NotOwnedText, "Buy the pack first.");
        Add(texts, MonthlyPackWindow.ClaimedText, "Today's reward is claimed already.");
        Add(texts, MonthlyPackWindow.BoughtText, "The pack is yours.");
        Add(texts, LimitPackageText.VipTooLowTip, "Your VIP level is too low for this package.");
        Add(texts, LimitNoticeWindowBase.NoticeText, "Package {0} is on offer for a short while!");
    }

    // Shops, recharges and the VIP levels.
    private static void AddShopTexts(Dictionary<int, string> texts)
    {
        Add(texts, NetResultHandler.ResultRechargeConfirmation, "Not enough gems: recharge for more?");
        Add(texts, BuyHeroWindow.NoTicketTip, "You have no ticket.");
        Add(texts, FeatureManager491.OrderDoneTip, "Your recharge has arrived.");
    }

    // The network, downloads, reminders and the system's boxes.
    private static void AddSystemTexts(Dictionary<int, string> texts)
    {
        Add(texts, ConfigVersionManager.DownloadFailedTipId, "The download failed. Check the connection and try again.");
        Add(texts, NotificationRetryStore.RetryBoxTextId, "The connection was lost. Try again?");
        Add(texts, LocalPushScheduler.RewardCentreText, "Rewards are waiting for you.");
        Add(texts, LocalPushScheduler.RechargeText, "Your monthly pack's reward is ready.");
        Add(texts, LocalPushScheduler.DailyActivityText, "Today's activity is about to start.");
    }
}
