// The asset-bundle natives, driven from C# in the engine's host: bundles made
// in code (serialized files in web archives) opened from memory, from a file
// and from a download over the real platform request, a loopback server
// answering.
#include "Classes/Nexil/URLConnection.h"
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleCreateOperation.h"
#include "Runtime/Download/AssetBundleLoading.h"
#include "tests/bindings/AssetBundleBindingsFixture.h"

#include <mono/metadata/appdomain.h>

#include <string>
#include <vector>

namespace
{
// Both passes compare against one expected string, so a bundle opened from a file has to answer
// exactly as one opened from memory.
TEST_F(AssetBundleBindings, Contains_LowersOnlyASCIILetters_ForBundlesFromMemoryAndFiles)
{
    // The results follow the order of the names. "Héros/ä" is found because its H is lowered to
    // match "héros/ä", while "HÉROS/ä" is not, since É lies outside ASCII and stays as it is.
    const std::vector<std::string> names = {"assets/hero.txt", "Assets/Hero.TXT", "Hero",   "assets/missing", "",
                                            "héros/ä",         "Héros/ä",         "HÉROS/ä"};
    const std::string expected = "True | True | True | False | False | True | True | False";
    for (const bool fromFile : {false, true})
    {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        AssetBundle* bundle = fromFile ? FromFile(HeroArchive()) : FromMemory(HeroArchive(), "hero");
        // The assertion leaves the test on null, which matters because the unload at the end of
        // the pass dereferences the bundle.
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(Scenario("Contains", {EngineHost::Wrapper(bundle), Strings(names)}), expected);
        // A null name is the empty one, which the container does not hold.
        MonoArray* nullName = mono_array_new(mono_domain_get(), mono_get_string_class(), 1);
        EXPECT_EQ(Scenario("Contains", {EngineHost::Wrapper(bundle), nullName}), "False");
        // The bundle goes before the next pass opens the same archive, so two bundles with the
        // same files are never loaded together here.
        UnloadAssetBundle(*bundle, true);
    }
    // Checked after both passes: neither a miss nor the null name may log anything.
    EXPECT_TRUE(Log().Entries().empty());
}

// Two ways of having no bundle are compared: a wrapper whose native bundle was unloaded, and a
// call made with no bundle at all. Both have to raise the same exception with nothing after the
// colon.
TEST_F(AssetBundleBindings, Contains_WithoutABundle_RaisesNullReferenceWithoutMessage)
{
    AssetBundle* bundle = FromMemory(HeroArchive(), "hero");
    ASSERT_NE(bundle, nullptr);
    // Keep has to run first, because the KeptContains calls below take only a name and ask the
    // bundle kept here.
    EXPECT_EQ(Scenario("Keep", {EngineHost::Wrapper(bundle)}), "kept");
    EXPECT_EQ(Scenario("KeptContains", {ManagedString("hero")}), "alive | True");
    // Unloaded without its objects: the bundle itself goes all the same.
    UnloadAssetBundle(*bundle, false);
    EXPECT_EQ(Scenario("KeptContains", {ManagedString("hero")}), "null | System.NullReferenceException: ");
    EXPECT_EQ(Scenario("ContainsWithoutBundle"), "System.NullReferenceException: ");
}

// The test plays the loader itself: it holds the operation, makes the bundle and finishes the
// operation by hand, so the managed request can be looked at before, at and after the end.
TEST_F(AssetBundleBindings, CreateRequest_HasNoBundleUntilItsOperationEnds)
{
    // The test owns one reference to the new operation and gives it up with Release at the end of
    // the test.
    AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
    EXPECT_EQ(Scenario("HoldRequest", {ManagedRequest(operation)}), "held");
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "False | no bundle");

    // The operation's compatibility setting is handed to the creation explicitly; here nothing has
    // changed it.
    AssetBundle* bundle = FromMemory(HeroArchive(), "hero", operation.GetCompatibilityChecks());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Scenario("Keep", {EngineHost::Wrapper(bundle)}), "kept");
    operation.Finish(bundle);
    // The last part of the result shows that the request returns the very wrapper that Keep
    // stored, not a second managed object for the same bundle.
    EXPECT_EQ(Scenario("RequestState", {ManagedString("Assets/Hero.txt")}), "True | True | kept wrapper");

    // An unloaded bundle is no longer there to be found through its instance ID.
    UnloadAssetBundle(*bundle, true);
    // The request still reports that it has ended. Only the bundle is gone, so being done does not
    // guarantee that there is a bundle to use.
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "True | no bundle");
    // The managed request holds the operation's other reference until it is collected.
    EXPECT_EQ(operation.GetRefCount(), 2);
    // This drops the test's own reference; the managed request's reference remains, so the count
    // goes from 2 to 1.
    operation.Release();
}

TEST_F(AssetBundleBindings, FailedCreation_EndsTheRequestWithoutBundle)
{
    AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
    Scenario("HoldRequest", {ManagedRequest(operation)});
    std::string broken = HeroArchive();
    // Half an archive cannot be opened, so the creation fails and the operation is finished
    // without a bundle. A waiting script must still see the request end.
    broken.resize(broken.size() / 2);
    operation.Finish(FromMemory(broken, "broken"));
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "True | no bundle");
    // An ended operation keeps its outcome.
    operation.Finish(FromMemory(HeroArchive(), "hero"));
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "True | no bundle");
    operation.Release();
}

// The setting travels from the managed request to the native operation and from there into the
// creation of the bundle. An outdated file makes the difference visible, as it opens only when the
// checks are off.
TEST_F(AssetBundleBindings, DisableCompatibilityChecks_IsWhatTheCreatorReads)
{
    // The 0 passed to BundleFile is what makes this file outdated; the other archives here leave
    // that argument out.
    const std::string outdated = Archive("CAB-outdated", BundleFile(kHeroEntries, 0));
    const std::string runtimeError = "The asset bundle 'outdated' could not be loaded because it is not compatible "
                                     "with this newer version of the Nexil runtime. Rebuild the AssetBundle to fix "
                                     "this error.";
    // With checks on, the pass expects no bundle and one logged error. With checks off, it expects
    // a bundle and no error.
    for (bool disable : {false, true})
    {
        SCOPED_TRACE(disable);
        // The log is emptied in each pass, so that the count of 0 or 1 below belongs to this pass
        // alone.
        Log().Clear();
        AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
        Scenario("HoldRequest", {ManagedRequest(operation)});
        if (disable)
        {
            // DisableChecks takes no argument and acts on the request that HoldRequest stored, so
            // it has to come after that call.
            EXPECT_EQ(Scenario("DisableChecks"), "disabled");
        }
        EXPECT_EQ(operation.GetCompatibilityChecks(), !disable);
        // The setting is read when the bundle is created, so a script has to turn the checks off
        // before this point for it to have an effect.
        operation.Finish(FromMemory(outdated, "outdated", operation.GetCompatibilityChecks()));
        // No Keep call was made for this bundle, so the request's wrapper is reported as another
        // one than the kept one.
        EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}),
                  disable ? "True | True | other wrapper" : "True | no bundle");
        EXPECT_EQ(Log().CountOf(runtimeError), disable ? 0 : 1);
        operation.Release();
    }
}

// Each of the three uses of the request in the scenario has to raise on its own; the message
// GetRef tells this case from the empty message of a missing bundle.
TEST_F(AssetBundleBindings, RequestWithoutOperation_RaisesGetRef)
{
    EXPECT_EQ(Scenario("RequestWithoutOperation"),
              "System.NullReferenceException: GetRef | System.NullReferenceException: GetRef | "
              "System.NullReferenceException: GetRef");
}

TEST_F(AssetBundleBindings, LoadRequest_IsAnOperationWhoseOwnFieldsTheEngineLeavesAlone)
{
    const EngineScriptingTypes& types = Host().Manager().GetCommonClasses();
    // The class the engine cached at start has to be the same one that a lookup by name finds.
    EXPECT_EQ(types.assetBundleRequest, Host().Manager().GetEngineClass("AssetBundleRequest", true));
    EXPECT_EQ(types.assetBundleCreateRequest, Host().Manager().GetEngineClass("AssetBundleCreateRequest", true));
    // Two nulls would also compare equal, so the class must be shown to exist as well.
    EXPECT_NE(types.assetBundleRequest, nullptr);
    // Values that the script puts in the request's own fields do not stand in for an operation:
    // the access still fails as it does for a request without one.
    EXPECT_EQ(Scenario("LoadRequestWithItsFieldsSet"), "System.NullReferenceException: GetRef");
}

// The journal is emptied by each TakeJournal, so every check sees only what the coroutine wrote
// since the previous one.
TEST_F(AssetBundleBindings, YieldedCreateRequest_ResumesTheCoroutineWhenTheBundleIsThere)
{
    GameObject* holder = NewGameObject("waiter");
    MonoBehaviour* waiter = AddScript(*holder, *NewScript("BundleWaiter"));
    AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
    EXPECT_EQ(Call("BundleWaiter", "Begin", {EngineHost::Wrapper(waiter), ManagedRequest(operation)}), "waiting");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"waiting False"}));
    // One frame passes with the operation unfinished, to show that the coroutine stays suspended
    // rather than resuming on the next frame regardless.
    NextFrame();
    EXPECT_TRUE(TakeJournal().empty());
    // Finishing the operation does not itself show up in the journal; the coroutine's entry is
    // expected after the following frame.
    operation.Finish(FromMemory(HeroArchive(), "hero"));
    NextFrame();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"created True True"}));
    operation.Release();
}

TEST_F(AssetBundleBindings, Download_OpensTheArchiveOnce_AndTheBundleOutlivesTheRequest)
{
    // The server's handler refers to this string, so it is declared before the server and outlives
    // it.
    const std::string archive = HeroArchive();
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return Serve(archive); });
    Scenario("Download", {ManagedString(server.Url("/hero.nexil3d"))});
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("Assets/Hero.txt")}), "True | no error");
    // Asking again must not open the archive a second time. The single live bundle counted next
    // confirms it, since a second opening would leave two.
    EXPECT_EQ(Scenario("DownloadedBundleTwice"), "same bundle");
    EXPECT_EQ(LiveBundles().size(), 1u);
    // The bundle holds the stream its files are read from.
    EXPECT_EQ(Scenario("DisposeDownload"), "System.NullReferenceException: WWW class has already been disposed.");
    // The request is disposed by now, yet the kept bundle can still look up a name in its
    // container.
    EXPECT_EQ(Scenario("KeptContains", {ManagedString("héros/ä")}), "alive | True");
    EXPECT_TRUE(Log().Entries().empty());
}

// The server stops in the middle of the body, which gives a transfer that is certainly running
// while the script asks for its bundle.
TEST_F(AssetBundleBindings, Download_HasNoBundleWhileTheTransferRuns)
{
    const std::string archive = HeroArchive();
    LoopbackHttpServer server(
        [&](const LoopbackHttpServer::Request&)
        {
            LoopbackHttpServer::Response response;
            // The header announces the whole archive, but the first part carries only 40 bytes of
            // it. The transfer therefore cannot count as complete until the second part arrives.
            response.parts = {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(archive.size()) +
                                  "\r\nConnection: close\r\n\r\n" + archive.substr(0, 40),
                              archive.substr(40)};
            response.holdAfterFirstPart = true;
            return response;
        });
    Scenario("Download", {ManagedString(server.Url("/hero.nexil3d"))});
    // Pumping for 50 turns gives the first part time to arrive; a single turn might end before any
    // data was there.
    for (int turn = 0; turn < 50; ++turn)
    {
        PumpURLConnections();
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    // Asking too early gives null without an error and does not settle the outcome: the same
    // request yields the bundle further down.
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "null | no error");
    // The server sends the rest only after this call, so it has to come before waiting for the
    // transfer's end.
    server.Release();
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "True | no error");
}

TEST_F(AssetBundleBindings, Download_ThatIsNoUsableBundle_HasNone)
{
    const std::string hero = HeroArchive();
    std::string truncated = hero;
    truncated.resize(truncated.size() - 50);
    // Each row is a transfer that ends without a bundle, with what the request reports and what is
    // logged. A null in the logged column means that the log must stay empty.
    const struct
    {
        const char* what;
        int status;
        std::string body;
        // The request's error; null where it is not looked at.
        const char* error;
        const char* logged;
    } cases[] = {
        {"plain page", 200, "<html>hello</html>", "no error", nullptr},
        {"refused", 404, "missing", "404: not found", nullptr},
        // The platform request reports only its own errors, not its stream's.
        {"truncated archive", 200, truncated, nullptr, nullptr},
        {"archive of other files", 200, Archive("level0", BundleFile(kHeroEntries)), "no error",
         "The nexil3d file is not a valid asset bundle."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log().Clear();
        LoopbackHttpServer server(
            [&](const LoopbackHttpServer::Request&)
            { return LoopbackHttpServer::Simple(c.status, c.status == 200 ? "OK" : "Not Found", c.body); });
        Scenario("Download", {ManagedString(server.Url("/bundle"))});
        ASSERT_TRUE(PumpUntilTransferEnds());
        const std::string result = Scenario("DownloadedBundle", {ManagedString("hero")});
        // The result is the bundle, a separator and the error. "null | " is 7 characters long, so
        // the error starts at index 7, as in "null | 404: not found".
        EXPECT_EQ(result.substr(0, 7), "null | ");
        if (c.error != nullptr)
        {
            EXPECT_EQ(result.substr(7), c.error);
        }
        if (c.logged != nullptr)
        {
            EXPECT_EQ(Log().CountOf(c.logged), 1);
        }
        else
        {
            EXPECT_TRUE(Log().Entries().empty());
        }
        // A failed opening must not leave a bundle object behind, even though the script was given
        // null.
        EXPECT_TRUE(LiveBundles().empty());
        Scenario("DisposeDownload");
    }
}

// The download is made with a user name and password in its URL, and the refusal must name the
// bundle by the plain URL.
TEST_F(AssetBundleBindings, Download_OfAnOutdatedBundle_IsRefusedQuotingTheURLWithoutItsCredentials)
{
    const std::string outdated = Archive("CAB-outdated", BundleFile(kHeroEntries, 0));
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return Serve(outdated); });
    std::string url = server.Url("/outdated.nexil3d");
    const std::string withCredentials = "http://player:secret@" + url.substr(std::string("http://").size());
    Scenario("Download", {ManagedString(withCredentials)});
    ASSERT_TRUE(PumpUntilTransferEnds());
    // The transfer itself succeeded, so the request has no error; the reason for the refusal is
    // found in the log only.
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "null | no error");
    EXPECT_EQ(Log().CountOf("The asset bundle '" + url +
                            "' could not be loaded because it is not compatible with this newer version of the Nexil "
                            "runtime. Rebuild the AssetBundle to fix this error."),
              1);
    // This searches all logged messages, not just the refusal above, for the password.
    EXPECT_EQ(Log().CountContaining("secret"), 0);
}

TEST_F(AssetBundleBindings, Download_OfFilesAnotherBundleHoldsOpen_IsRefused)
{
    // This bundle stays loaded for the whole test, which keeps its files open while the download
    // is opened.
    AssetBundle* fromMemory = FromMemory(HeroArchive(), "hero");
    ASSERT_NE(fromMemory, nullptr);
    // The archive is built anew from the same contents, so it is the names of the files inside
    // that clash, not a shared buffer.
    const std::string archive = HeroArchive();
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return Serve(archive); });
    const std::string url = server.Url("/hero.nexil3d");
    Scenario("Download", {ManagedString(url)});
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "null | no error");
    EXPECT_EQ(Log().CountOf("The asset bundle '" + url +
                            "' can't be loaded because another asset bundle with the same files are already loaded"),
              1);
}
} // namespace
