#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/GameCenter/GameCenterService.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Scripts' Game Center (GameCenterPlatform) over the platform service.
// Results reach GameCenterPlatform's static methods by name: directly from the
// completion, which attaches its thread to the runtime for the call, or
// through the callback queue that the player loop drains one entry a frame.

// The managed classes the bridge hands records to; by default the engine
// scripting types of the script manager.
struct GameCenterManagedTypes
{
    ScriptingClassPtr platform = nullptr;
    ScriptingClassPtr userProfileData = nullptr;
    ScriptingClassPtr achievementDescriptionData = nullptr;
    ScriptingClassPtr achievementData = nullptr;
    ScriptingClassPtr scoreData = nullptr;
};

// Textures for player photos and achievement images, in the table the player
// links the bridge with (GameCenterTextureLink).
struct GameCenterTextureServices
{
    // A new empty texture's managed wrapper; null when textures cannot be made.
    MonoObject* (*createTexture)(int width, int height, int format) = nullptr;
    // Decodes the image into the texture; false on failure.
    bool (*loadImageIntoTexture)(MonoObject* texture, const uint8_t* bytes, size_t size) = nullptr;
};

using GameCenterTextureLink = ServiceLink<GameCenterTextureServices>;

constexpr int kGameCenterTextureFormat = 5;
constexpr int kBlankPlayerImageSize = 76;

// The platform service (not owned); null means the system has no Game Center.
// Set before the bridge's first use.
void SetGameCenterService(GameCenterService* service);
// The service the bridge was made with; null when unsupported.
GameCenterService* GetGameCenterServiceForBridge();
void SetGameCenterManagedTypes(const GameCenterManagedTypes& types);

class GameCenterBridge
{
public:
    GameCenterBridge();
    ~GameCenterBridge();
    GameCenterBridge(const GameCenterBridge&) = delete;
    GameCenterBridge& operator=(const GameCenterBridge&) = delete;

    bool IsSupported() const { return m_Supported; }
    GameCenterService* GetService() const { return m_Service; }

    void Authenticate();
    bool IsAuthenticated();
    std::string GetUserName();
    std::string GetUserID();
    bool IsUnderage();
    // The cached image when authenticated and present, else a new blank image that becomes the cached one.
    MonoObject* GetUserImage();

    void LoadFriends();
    void LoadUsers(const std::vector<std::string>& ids);
    void LoadAchievementDescriptions();
    void LoadAchievements();
    void ReportProgress(const std::string& identifier, double percent);
    void ReportScore(int64_t score, const std::string& category);
    void LoadScores(const std::string& category);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    void ShowLeaderboardUIForCategory(const std::string& category, int timeScope);
    void ResetAllAchievements();
    void SetShowDefaultAchievementBanner(bool show) { m_ShowBanner.store(show); }

    // The achievement cache as it stands: false when there is none yet.
    bool GetCachedAchievement(const std::string& identifier, GameCenterAchievement& out);
    bool HasAchievementCache();
    // Views still on screen.
    int GetOpenViewCount() const { return m_OpenViews.load(); }

private:
    using AchievementCache = std::map<std::string, GameCenterAchievement>;

    void LoadPlayersWithCondition(const std::vector<std::string>* ids, bool friends);
    void ReportWithCache(const std::string& identifier, double percent);
    void Report(const GameCenterAchievement& achievement);
    void SetCachedImage(MonoObject* image);
    bool IsSystemVersionAtLeast(const char* version);

    GameCenterService* m_Service;
    bool m_Supported = false;
    std::atomic<bool> m_ShowBanner{false};
    std::atomic<int> m_OpenViews{0};

    // Guards m_Cache and m_HasCache; completion threads replace the cache.
    // Never held across a call into the service or managed code.
    Mutex m_CacheMutex;
    AchievementCache m_Cache;
    bool m_HasCache = false;

    // Guards m_ImageHandle, a pinned handle of the cached image (0 for none).
    Mutex m_ImageMutex;
    uint32_t m_ImageHandle = 0;
};

// Made on first use with the service set at that time.
GameCenterBridge& GetGameCenterBridge();
// Drops the bridge so that the next use makes a new one (process end, tests).
void DestroyGameCenterBridge();

// Direct calls of GameCenterPlatform's static methods, on any thread: the
// thread is attached for the call unless it is the main thread.
void CallGameCenterPlatform(const char* methodName, void** arguments);
// With one int argument, or none for GameCenterCallbackQueue::kNoArgument.
void CallGameCenterPlatformWithInt(const char* methodName, int32_t value);

// Numeric comparison of dotted versions ("4.1" < "4.10" < "5.0"); missing parts count as 0.
int CompareSystemVersions(const std::string& a, const std::string& b);
