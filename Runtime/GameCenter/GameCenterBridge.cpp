/*
 * Answers the scripts' Game Center requests through the platform service and turns its results
 * into managed records, textures and callbacks. A completion either calls GameCenterPlatform
 * directly, on a thread attached for the call, or pushes a callback for the player loop. The
 * bridge copies the service pointer when made and decides support once; m_Supported tells that
 * m_Service may be used. The achievement cache and the player's image handle outlive a request,
 * each under its own mutex. Completions that capture this need the bridge alive until they have
 * run.
 */
#include "Runtime/GameCenter/GameCenterBridge.h"

#include "Runtime/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/GameCenter/GameCenterRecords.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdlib>

namespace
{
constexpr const char* kMinimumSupportedVersion = "4.1";
// From this version on players have photos and achievements show banners.
constexpr const char* kPhotoVersion = "5.0";
constexpr double kCompletePercent = 100.0;
// "Internal_LoadScores": the all-time scope, the first entry only.
constexpr int kAllTimeScope = 2;
constexpr int kSingleScoreRangeLength = 1;

GameCenterService* s_Service = nullptr;
GameCenterManagedTypes s_Types;
const GameCenterTextureServices& Textures()
{
    return GameCenterTextureLink::Current();
}
std::unique_ptr<GameCenterBridge> s_Bridge;
// Guards the creation of s_Bridge.
Mutex s_BridgeMutex;

// Picks where the managed classes come from. The platform field alone decides: once it is set, all
// five classes are taken from s_Types, including those left null.
GameCenterManagedTypes Types()
{
    if (s_Types.platform != nullptr)
        return s_Types;
    GameCenterManagedTypes types;
    if (MonoManager* manager = GetMonoManagerPtr())
    {
        const EngineScriptingTypes& common = manager->GetCommonClasses();
        types.platform = common.gameCenterPlatform;
        types.userProfileData = common.gcUserProfileData;
        types.achievementDescriptionData = common.gcAchievementDescriptionData;
        types.achievementData = common.gcAchievementData;
        types.scoreData = common.gcScoreData;
    }
    return types;
}

void Queue(const char* methodName, int32_t value)
{
    GetGameCenterCallbackQueue().Push(methodName, value);
}

const char* Describe(const GameCenterError* error)
{
    return error != nullptr ? error->description.c_str() : "";
}

// The caller is attached.
MonoObject* NewTexture(int width, int height)
{
    return Textures().createTexture != nullptr ? Textures().createTexture(width, height, kGameCenterTextureFormat)
                                               : nullptr;
}

MonoObject* BlankImage()
{
    return NewTexture(kBlankPlayerImageSize, kBlankPlayerImageSize);
}

// The texture is made first, at the image's own size, and the encoded bytes are then decoded into
// it. A null texture skips the decoding and is returned as null; a failed decoding still returns
// the texture.
MonoObject* ConvertImage(const GameCenterImage& image)
{
    MonoObject* texture = NewTexture(image.width, image.height);
    if (texture != nullptr && Textures().loadImageIntoTexture != nullptr)
        Textures().loadImageIntoTexture(texture, image.png.data(), image.png.size());
    return texture;
}

// A photo load's result as a texture: the blank image when there is none.
MonoObject* ConvertPhoto(const GameCenterImage* image, const GameCenterError* error)
{
    // An error does not rule out an image: when both are given, the image is used. An error
    // without an image gives the blank one, as does a null image without an error.
    if (error != nullptr)
    {
        PrintConsole("Failed to download image: %s\n", error->description.c_str());
        if (error->code == kGameCenterErrorNoPhoto)
            PrintConsole("The user probably does not have a profile photo set up\n");
        if (image == nullptr)
            return BlankImage();
        PrintConsole("Using cached image\n");
    }
    return image != nullptr ? ConvertImage(*image) : BlankImage();
}

void CallWithObjectAndIndex(const char* methodName, void* object, int32_t index)
{
    // Arguments follow Mono's invoke convention: a reference is passed as the object pointer
    // itself, a value type as the address of its value. The address of index stays valid because
    // the call ends before this function returns.
    void* arguments[] = {object, &index};
    CallGameCenterPlatform(methodName, arguments);
}

void CallWithArray(const char* methodName, MonoArray* array)
{
    void* arguments[] = {array};
    CallGameCenterPlatform(methodName, arguments);
}

void TriggerPlayersCallback(bool friends)
{
    // The friends method takes an int and the users method takes no argument. Both go through the
    // queue, so the end is announced from the player loop, after the direct calls that handed over
    // the records.
    if (friends)
        Queue("TriggerFriendsCallbackWrapper", 1);
    else
        Queue("TriggerUsersCallbackWrapper", GameCenterCallbackQueue::kNoArgument);
}
} // namespace

// The bridge copies this pointer in its constructor. A bridge that already exists keeps the old
// service until DestroyGameCenterBridge drops it.
void SetGameCenterService(GameCenterService* service)
{
    s_Service = service;
}

GameCenterService* GetGameCenterServiceForBridge()
{
    GameCenterBridge& bridge = GetGameCenterBridge();
    return bridge.IsSupported() ? bridge.GetService() : nullptr;
}

void SetGameCenterManagedTypes(const GameCenterManagedTypes& types)
{
    s_Types = types;
}

// Walks both texts part by part and stops at the first difference. For "4.9" and "4.10" the first
// parts are equal, then 9 < 10 gives -1, although a plain text comparison would put "4.10" first.
int CompareSystemVersions(const std::string& a, const std::string& b)
{
    const char* pa = a.c_str();
    const char* pb = b.c_str();
    while (*pa != '\0' || *pb != '\0')
    {
        char* endA = nullptr;
        char* endB = nullptr;
        // At the end of a text strtol yields 0 and does not move, so "5" against "5.0" compares 5
        // with 5, then 0 with 0, and the result is 0.
        const long partA = std::strtol(pa, &endA, 10);
        const long partB = std::strtol(pb, &endB, 10);
        if (partA != partB)
            return partA < partB ? -1 : 1;
        pa = *endA == '.' ? endA + 1 : endA;
        pb = *endB == '.' ? endB + 1 : endB;
        // A part that is not a number ends the comparison.
        if (pa == endA && *pa != '\0' && pb == endB && *pb != '\0')
            break;
    }
    return 0;
}

void CallGameCenterPlatform(const char* methodName, void** arguments)
{
    // Mono requires a thread to be attached before it touches managed objects. If the attachment
    // fails, the call is logged and dropped, and the caller is not told.
    ScriptingThreadAttachScope attach;
    if (!attach.IsAttached())
    {
        LogThreadNotAttached();
        return;
    }
    CallMethodByName(Types().platform, methodName, arguments);
}

void CallGameCenterPlatformWithInt(const char* methodName, int32_t value)
{
    // This value selects the form without arguments, so it can never be delivered as an int: 1
    // reaches the method as an argument, -1000 calls it with none.
    if (value == GameCenterCallbackQueue::kNoArgument)
    {
        CallGameCenterPlatform(methodName, nullptr);
        return;
    }
    void* arguments[] = {&value};
    CallGameCenterPlatform(methodName, arguments);
}

GameCenterBridge::GameCenterBridge() : m_Service(s_Service)
{
    // Decided once for the bridge's life. The order matters, as the null test guards the two
    // service calls after it. With m_Supported true, m_Service is not null, and the other methods
    // rely on that. System version "4.1" itself passes, "4.0" does not.
    m_Supported = m_Service != nullptr && m_Service->HasLocalPlayer() &&
                  CompareSystemVersions(m_Service->GetSystemVersion(), kMinimumSupportedVersion) >= 0;
    if (!m_Supported)
        PrintConsole("Warning, GameCenter is not supported on this device\n");
}

GameCenterBridge::~GameCenterBridge()
{
    FreeScriptingGCHandle(m_ImageHandle);
}

bool GameCenterBridge::IsSystemVersionAtLeast(const char* version)
{
    return m_Service != nullptr && CompareSystemVersions(m_Service->GetSystemVersion(), version) >= 0;
}

// The caller's thread must be attached. The old handle is freed before its number is overwritten,
// else its texture could never be collected. Freeing and replacing share one lock with
// GetUserImage, so that method never reads a freed handle.
void GameCenterBridge::SetCachedImage(MonoObject* image)
{
    MutexLock lock(m_ImageMutex);
    FreeScriptingGCHandle(m_ImageHandle);
    m_ImageHandle = NewScriptingGCHandle(image);
}

// Answers through AuthenticateCallbackWrapper: 1 for signed in, 0 for not. When the answer is
// known at once it is called directly, before this returns; an answer from the completion goes
// through the queue.
void GameCenterBridge::Authenticate()
{
    if (!m_Supported)
    {
        CallGameCenterPlatformWithInt("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (m_Service->IsLocalPlayerAuthenticated())
    {
        CallGameCenterPlatformWithInt("AuthenticateCallbackWrapper", 1);
        return;
    }
    m_Service->AuthenticateLocalPlayer(
        [this](const GameCenterError* error)
        {
            if (error != nullptr || !m_Service->IsLocalPlayerAuthenticated())
            {
                PrintConsole("Failed to authenticate local user %s\n", Describe(error));
                Queue("AuthenticateCallbackWrapper", 0);
                return;
            }
            if (IsSystemVersionAtLeast(kPhotoVersion))
            {
                PrintConsole("User authenticated (>iOS5)\n");
                // Success is announced only when the photo request has ended, so that a script
                // asking for the user image in its callback can find it cached. A failed photo
                // does not fail the sign-in: 1 is queued all the same.
                m_Service->LoadPlayerPhoto(m_Service->GetLocalPlayerID(),
                                           [this](const GameCenterImage* image, const GameCenterError* photoError)
                                           {
                                               {
                                                   ScriptingThreadAttachScope attach;
                                                   if (attach.IsAttached())
                                                       SetCachedImage(ConvertPhoto(image, photoError));
                                               }
                                               Queue("AuthenticateCallbackWrapper", 1);
                                           });
                return;
            }
            PrintConsole("User authenticated\n");
            {
                ScriptingThreadAttachScope attach;
                if (attach.IsAttached())
                    SetCachedImage(BlankImage());
            }
            Queue("AuthenticateCallbackWrapper", 1);
        });
}

bool GameCenterBridge::IsAuthenticated()
{
    return m_Supported && m_Service->IsLocalPlayerAuthenticated();
}

std::string GameCenterBridge::GetUserName()
{
    return m_Supported ? m_Service->GetLocalPlayerAlias() : std::string();
}

std::string GameCenterBridge::GetUserID()
{
    return m_Supported ? m_Service->GetLocalPlayerID() : std::string();
}

bool GameCenterBridge::IsUnderage()
{
    return m_Supported && m_Service->IsLocalPlayerUnderage();
}

MonoObject* GameCenterBridge::GetUserImage()
{
    // The lock ends with this block, before SetCachedImage takes the same mutex. Without a sign-in
    // the cached image is passed over, and each call makes a new blank image that replaces it.
    if (IsAuthenticated())
    {
        MutexLock lock(m_ImageMutex);
        if (MonoObject* cached = GetScriptingGCHandleTarget(m_ImageHandle))
            return cached;
    }
    MonoObject* blank = BlankImage();
    SetCachedImage(blank);
    return blank;
}

void GameCenterBridge::LoadFriends()
{
    if (!IsAuthenticated())
    {
        PrintConsole("Must authenticate first\n");
        CallGameCenterPlatformWithInt("FriendsCallbackWrapper", 0);
        return;
    }
    m_Service->LoadFriendIDs([this](const std::vector<std::string>* ids, const GameCenterError*)
                             { LoadPlayersWithCondition(ids, true); });
}

void GameCenterBridge::LoadUsers(const std::vector<std::string>& ids)
{
    if (!m_Supported)
    {
        TriggerPlayersCallback(false);
        return;
    }
    LoadPlayersWithCondition(&ids, false);
}

// Runs in two stages. The records are sent first, each under its index; then, from version 5.0 on,
// one photo is requested per player and sent under the same index. The final callback follows the
// last photo, or the records when there is nothing to wait for.
void GameCenterBridge::LoadPlayersWithCondition(const std::vector<std::string>* ids, bool friends)
{
    if (ids == nullptr)
    {
        TriggerPlayersCallback(friends);
        return;
    }
    m_Service->LoadPlayers(
        *ids,
        [this, friends](const std::vector<GameCenterPlayer>* players, const GameCenterError* error)
        {
            if (error != nullptr || players == nullptr)
            {
                PrintConsole("Error while loading user list\n");
                TriggerPlayersCallback(friends);
                return;
            }
            const bool withPhotos = IsSystemVersionAtLeast(kPhotoVersion);
            const int count = int(players->size());
            {
                ScriptingThreadAttachScope attach;
                if (!attach.IsAttached())
                {
                    LogThreadNotAttached();
                    return;
                }
                CallGameCenterPlatformWithInt(friends ? "ClearFriends" : "ClearUsers", count);
                const ScriptingClassPtr recordClass = Types().userProfileData;
                for (int i = 0; i < count; ++i)
                {
                    GameCenterPlayer player = (*players)[size_t(i)];
                    // A friends load marks each player as a friend; a users load keeps the
                    // service's flag. The player is a copy because the service's list is const.
                    player.isFriend = player.isFriend || friends;
                    // With photos to come the image is left null and arrives later; on older
                    // systems each record gets a blank image now, as no later call will fill it.
                    const ManagedRecord record =
                        MakeUserProfileRecord(recordClass, player, withPhotos ? nullptr : BlankImage());
                    CallWithObjectAndIndex(friends ? "SetFriends" : "SetUser", record.AsArgument(), i);
                }
            }
            // A count of 0 must end here: with no photo requests, nothing would ever bring the
            // counter to its end.
            if (count == 0 || !withPhotos)
            {
                TriggerPlayersCallback(friends);
                return;
            }
            // One count per load, so that overlapping loads cannot end each other.
            auto remaining = std::make_shared<std::atomic<int>>(count);
            for (int i = 0; i < count; ++i)
            {
                m_Service->LoadPlayerPhoto(
                    (*players)[size_t(i)].playerID,
                    [friends, i, remaining](const GameCenterImage* image, const GameCenterError* photoError)
                    {
                        {
                            ScriptingThreadAttachScope attach;
                            if (attach.IsAttached())
                                CallWithObjectAndIndex(friends ? "SetFriendImage" : "SetUserImage",
                                                       ConvertPhoto(image, photoError), i);
                        }
                        // fetch_sub returns the value before the subtraction: with three players
                        // the completions see 3, 2 and 1 in whatever order they finish, and the
                        // one that sees 1 sends the callback. A failed photo or attachment is
                        // counted too, or the request would never end.
                        if (remaining->fetch_sub(1) == 1)
                            TriggerPlayersCallback(friends);
                    });
            }
        });
}

void GameCenterBridge::LoadAchievementDescriptions()
{
    if (!m_Supported)
    {
        Queue("ClearAchievementDescriptions", 0);
        Queue("TriggerAchievementDescriptionCallback", GameCenterCallbackQueue::kNoArgument);
        return;
    }
    m_Service->LoadAchievementDescriptions(
        [this](const std::vector<GameCenterAchievementDescription>* list, const GameCenterError* error)
        {
            if (error != nullptr)
            {
                PrintConsoleLog("Failed to load achievement descriptions %s\n", error->description.c_str());
                Queue("ClearAchievementDescriptions", 0);
                Queue("TriggerAchievementDescriptionCallback", GameCenterCallbackQueue::kNoArgument);
                return;
            }
            if (list == nullptr || list->empty())
            {
                CallGameCenterPlatformWithInt("ClearAchievementDescriptions", 0);
                PrintConsole("Achievement description loading was successful but none were returned\n");
                Queue("TriggerAchievementDescriptionCallback", GameCenterCallbackQueue::kNoArgument);
                return;
            }
            const int count = int(list->size());
            {
                ScriptingThreadAttachScope attach;
                if (!attach.IsAttached())
                {
                    LogThreadNotAttached();
                    return;
                }
                CallGameCenterPlatformWithInt("ClearAchievementDescriptions", count);
                const ScriptingClassPtr recordClass = Types().achievementDescriptionData;
                for (int i = 0; i < count; ++i)
                {
                    const ManagedRecord record = MakeAchievementDescriptionRecord(recordClass, (*list)[size_t(i)]);
                    CallWithObjectAndIndex("SetAchievementDescription", record.AsArgument(), i);
                }
            }
            auto remaining = std::make_shared<std::atomic<int>>(count);
            for (int i = 0; i < count; ++i)
            {
                m_Service->LoadAchievementImage(
                    (*list)[size_t(i)].identifier,
                    [i, remaining](const GameCenterImage* image, const GameCenterError* imageError)
                    {
                        // A missing image is only logged. The description keeps its record and the
                        // completion still counts, so one failure cannot hold back the final
                        // callback.
                        if (imageError != nullptr || image == nullptr)
                        {
                            PrintConsole("Failed to load achievement image nr %d\n", i);
                        }
                        else
                        {
                            ScriptingThreadAttachScope attach;
                            if (attach.IsAttached())
                                CallWithObjectAndIndex("SetAchievementDescriptionImage", ConvertImage(*image), i);
                        }
                        if (remaining->fetch_sub(1) == 1)
                            Queue("TriggerAchievementDescriptionCallback", GameCenterCallbackQueue::kNoArgument);
                    });
            }
        });
}

void GameCenterBridge::LoadAchievements()
{
    // Captures nothing and can thus be copied into the completion, which may run after this method
    // has returned. An empty list still calls the script, so an unsupported or failed request is
    // answered with an empty array.
    const auto send = [](const std::vector<GameCenterAchievement>& achievements)
    {
        ScriptingThreadAttachScope attach;
        if (!attach.IsAttached())
        {
            LogThreadNotAttached();
            return;
        }
        CallWithArray("AchievementCallbackWrapper", MakeAchievementArray(Types().achievementData, achievements));
    };
    if (!m_Supported)
    {
        send({});
        return;
    }
    m_Service->LoadAchievements(
        [this, send](const std::vector<GameCenterAchievement>* list, const GameCenterError* error)
        {
            if (error != nullptr)
            {
                PrintConsoleLog("Failed to load achievements %s\n", error->description.c_str());
                send({});
                return;
            }
            // A null list without an error counts as a successful load of nothing: it empties the
            // cache and marks it as present.
            const std::vector<GameCenterAchievement> loaded =
                list != nullptr ? *list : std::vector<GameCenterAchievement>();
            PrintConsole("Achievements loaded %d\n", int(loaded.size()));
            {
                // The whole cache is replaced, and the lock ends with this block, before send
                // enters managed code. An error returns earlier and leaves the old cache in place.
                MutexLock lock(m_CacheMutex);
                m_Cache.clear();
                for (size_t i = 0; i < loaded.size(); ++i)
                {
                    const GameCenterAchievement& a = loaded[i];
                    PrintConsoleLog("Nr %d: %s - %d - %f\n", int(i), a.identifier.c_str(), a.completed ? 1 : 0,
                                    a.percentComplete);
                    m_Cache[a.identifier] = a;
                }
                m_HasCache = true;
            }
            send(loaded);
        });
}

// Needs the cache to tell whether the percentage is new. Without one it loads the achievements,
// fills the cache and calls itself again with the same arguments, captured by value as the
// caller's may be gone by then.
void GameCenterBridge::ReportProgress(const std::string& identifier, double percent)
{
    if (!m_Supported)
    {
        Queue("ProgressCallbackWrapper", 0);
        return;
    }
    if (HasAchievementCache())
    {
        ReportWithCache(identifier, percent);
        return;
    }
    m_Service->LoadAchievements(
        [this, identifier, percent](const std::vector<GameCenterAchievement>* list, const GameCenterError* error)
        {
            if (error != nullptr)
            {
                PrintConsole("Failed to populate achievement cache\n");
                return;
            }
            {
                MutexLock lock(m_CacheMutex);
                m_Cache.clear();
                if (list != nullptr)
                {
                    for (const GameCenterAchievement& a : *list)
                    {
                        PrintConsole("Adding to cache %s - %f\n", a.identifier.c_str(), a.percentComplete);
                        m_Cache[a.identifier] = a;
                    }
                }
                // Set even when the list is empty. The repeated call below depends on it: with the
                // flag still false it would start another load instead of reporting.
                m_HasCache = true;
            }
            ReportProgress(identifier, percent);
        });
}

// Decides against the cache and updates it before the report is sent. With 40 cached, 30 or 40 is
// refused with 0, while 60 is stored and reported; 100 also sets completed.
void GameCenterBridge::ReportWithCache(const std::string& identifier, double percent)
{
    GameCenterAchievement toReport;
    {
        MutexLock lock(m_CacheMutex);
        PrintConsole("Looking for %s, cache count is %d\n", identifier.c_str(), int(m_Cache.size()));
        auto found = m_Cache.find(identifier);
        if (found != m_Cache.end())
        {
            GameCenterAchievement& cached = found->second;
            // The first test covers requests above the limit: with 100 cached, 120 would get past
            // the second test alone.
            if (cached.percentComplete >= kCompletePercent || cached.percentComplete >= percent)
            {
                PrintConsole("Already reported %s\n", identifier.c_str());
                Queue("ProgressCallbackWrapper", 0);
                return;
            }
            cached.percentComplete = percent;
            cached.completed = percent >= kCompletePercent;
            toReport = cached;
        }
        else
        {
            toReport.identifier = identifier;
            toReport.percentComplete = percent;
            toReport.completed = percent >= kCompletePercent;
            // Only an achievement new to the cache takes the banner setting here; a cached one
            // keeps the flag it was loaded or created with.
            if (IsSystemVersionAtLeast(kPhotoVersion))
                toReport.showsCompletionBanner = m_ShowBanner.load();
            m_Cache[identifier] = toReport;
        }
    }
    Report(toReport);
}

void GameCenterBridge::Report(const GameCenterAchievement& achievement)
{
    PrintConsole("Reporting achievement %s, with %f\n", achievement.identifier.c_str(), achievement.percentComplete);
    m_Service->ReportAchievement(achievement, [](const GameCenterError* error)
                                 { Queue("ProgressCallbackWrapper", error == nullptr ? 1 : 0); });
}

void GameCenterBridge::ReportScore(int64_t score, const std::string& category)
{
    if (!m_Supported)
    {
        Queue("ScoreCallbackWrapper", 0);
        return;
    }
    m_Service->ReportScore(
        category, score, [](const GameCenterError* error) { Queue("ScoreCallbackWrapper", error == nullptr ? 1 : 0); });
}

void GameCenterBridge::LoadScores(const std::string& category)
{
    const auto send = [](const std::vector<GameCenterScore>& scores)
    {
        ScriptingThreadAttachScope attach;
        if (!attach.IsAttached())
        {
            LogThreadNotAttached();
            return;
        }
        CallWithArray("ScoreLoaderCallbackWrapper", MakeScoreArray(Types().scoreData, scores));
    };
    if (!m_Supported)
    {
        send({});
        return;
    }
    GameCenterScoreQuery query;
    query.category = category;
    query.timeScope = kAllTimeScope;
    query.rangeStart = 1;
    query.rangeLength = kSingleScoreRangeLength;
    m_Service->LoadScores(
        query, [send](const GameCenterScoreResult* result, const GameCenterError* error)
        { send(error == nullptr && result != nullptr ? result->scores : std::vector<GameCenterScore>()); });
}

void GameCenterBridge::ShowAchievementsUI()
{
    if (!m_Supported)
        return;
    // Raised before the service call, so that a close callback that runs at once brings the count
    // from 1 back to 0 and not from 0 to -1.
    m_OpenViews.fetch_add(1);
    m_Service->ShowAchievementsView([this] { m_OpenViews.fetch_sub(1); });
}

void GameCenterBridge::ShowLeaderboardUI()
{
    if (!m_Supported)
        return;
    m_OpenViews.fetch_add(1);
    m_Service->ShowLeaderboardView(std::string(), 0, [this] { m_OpenViews.fetch_sub(1); });
}

void GameCenterBridge::ShowLeaderboardUIForCategory(const std::string& category, int timeScope)
{
    if (!m_Supported)
        return;
    m_OpenViews.fetch_add(1);
    m_Service->ShowLeaderboardView(category, timeScope, [this] { m_OpenViews.fetch_sub(1); });
}

void GameCenterBridge::ResetAllAchievements()
{
    if (!m_Supported)
    {
        Queue("TriggerResetAchievementCallback", 0);
        return;
    }
    m_Service->ResetAchievements([](const GameCenterError* error)
                                 { Queue("TriggerResetAchievementCallback", error == nullptr ? 1 : 0); });
}

// Hands out a copy made under the lock, as a completion may replace the cache right after. When
// the identifier is unknown, out is not touched.
bool GameCenterBridge::GetCachedAchievement(const std::string& identifier, GameCenterAchievement& out)
{
    MutexLock lock(m_CacheMutex);
    auto found = m_Cache.find(identifier);
    if (found == m_Cache.end())
        return false;
    out = found->second;
    return true;
}

bool GameCenterBridge::HasAchievementCache()
{
    MutexLock lock(m_CacheMutex);
    return m_HasCache;
}

// The lock covers the creation, not the use of the returned reference, which is valid until
// DestroyGameCenterBridge.
GameCenterBridge& GetGameCenterBridge()
{
    MutexLock lock(s_BridgeMutex);
    if (s_Bridge == nullptr)
        s_Bridge = std::make_unique<GameCenterBridge>();
    return *s_Bridge;
}

void DestroyGameCenterBridge()
{
    MutexLock lock(s_BridgeMutex);
    s_Bridge.reset();
}
