#include "Classes/Plugins/StoreChannelAccountClient.h"
#include "Classes/Plugins/VrSdkConector.h"
#include "tests/Classes/Plugins/PluginTestSupport.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

class VrSdkConectorTests : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        VrSdkConector::sharedInstance().resetForTests();
        StoreChannelAccountClient& client = StoreChannelAccountClient::defaultPlatform();
        client.clearRecord();
        client.setAccount("", "", "");
        client.setDelegate(nullptr);
        client.clearRecord();
        GetStoreChannelSettings() = StoreChannelSettings();
        TakeQueuedMessages();
    }
    static StoreChannelAccountDelegate& Delegate()
    {
        StoreChannelAccountDelegate* delegate = StoreChannelAccountClient::defaultPlatform().delegate();
        EXPECT_NE(delegate, nullptr);
        return *delegate;
    }
    static void Init()
    {
        EntryPoint<void(int, const char*, int32_t)>("VrPkInit")(7, "key", 1);
        TakeQueuedMessages();
    }
};

TEST(PluginEntryPointsTests, Table_HoldsEveryEntryPointOnce)
{
    size_t count = 0;
    const PluginEntryPoint* entries = GetPluginEntryPoints(&count);
    ASSERT_EQ(count, 27u);
    std::set<std::string> names;
    std::set<void*> functions;
    for (size_t i = 0; i < count; ++i)
    {
        ASSERT_NE(entries[i].function, nullptr) << entries[i].name;
        names.insert(entries[i].name);
        functions.insert(entries[i].function);
    }
    EXPECT_EQ(names.size(), count);
    EXPECT_EQ(functions.size(), count);
    for (const char* name : {"VrPkPay", "ShowUserCenter", "OrvaneGetAppVersion", "PushLocalNotifaction",
                             "ClearPushLocalNotifaction", "VRPkUniPay"})
        EXPECT_NE(FindPluginEntryPoint(name), nullptr) << name;
    EXPECT_EQ(FindPluginEntryPoint("VrPkpay"), nullptr);
    EXPECT_EQ(FindPluginEntryPoint(nullptr), nullptr);
}

TEST_F(VrSdkConectorTests, PkInit_BecomesTheClientsDelegate_AndAnswersInitResultAtOnce)
{
    EntryPoint<void(const char*)>("VrSetNexilReceiver")("Shop");
    EntryPoint<void(int, const char*, int32_t)>("VrPkInit")(7, nullptr, 0);
    EXPECT_EQ(StoreChannelAccountClient::defaultPlatform().delegate(), &VrSdkConector::sharedInstance());
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"Shop", "InitResult", ""}}));
}

TEST_F(VrSdkConectorTests, PkPay_ShowsThePaymentWithTheBillNumber_AndSuccessSendsTheOrder)
{
    GetStoreChannelSettings() = StoreChannelSettings{"1234", "test-signing-key", "com.example.game"};
    Init();
    const int result = EntryPoint<int(const char*, const char*, const char*, const char*)>("VrPkPay")("A1", "6", "P",
                                                                                                       "gem");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(VrSdkConector::sharedInstance().lastOrderId(), "A1");
    const auto payments = StoreChannelAccountClient::defaultPlatform().payments();
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].billNumber, "P_A1");
    EXPECT_EQ(payments[0].fee, "6");
    EXPECT_EQ(payments[0].gameId, "1234");
    EXPECT_EQ(payments[0].gameServer, "");
    EXPECT_EQ(payments[0].subject, "gem");
    EXPECT_EQ(payments[0].signingKey, "test-signing-key");
    EXPECT_EQ(payments[0].userId, "");
    EXPECT_EQ(payments[0].appScheme, "com.example.game");
    EXPECT_TRUE(TakeQueuedMessages().empty());

    Delegate().firstPaymentPackageResult(1, "P_A1");
    EXPECT_EQ(TakeQueuedMessages(),
              (std::vector<QueuedMessage>{{"MainGame", "PayResultSuccessProductId", "A1"}}));
}

TEST_F(VrSdkConectorTests, PaymentResults_SendSuccessOrErrorByStatus)
{
    struct Case
    {
        bool firstPackage;
        int status;
        const char* method;
    };
    const Case cases[] = {
        {true, 1, "PayResultSuccessProductId"},  {true, 0, "PayResultServerReturnError"}, {true, 2, nullptr},
        {true, -1, nullptr},                     {false, 0, "PayResultSuccessProductId"},
        {false, 1, "PayResultServerReturnError"}, {false, 2, "PayResultServerReturnError"},
        {false, 3, "PayResultServerReturnError"}, {false, 4, nullptr},
    };
    Init();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.firstPackage ? "first" : "second") << " package, status " << c.status);
        EntryPoint<int(const char*, const char*, const char*, const char*)>("VrPkPay")("O9", "1", "B", "s");
        if (c.firstPackage)
            Delegate().firstPaymentPackageResult(c.status, "B_O9");
        else
            Delegate().secondPaymentPackageResult(c.status, "B_O9");
        const auto messages = TakeQueuedMessages();
        if (c.method == nullptr)
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages, (std::vector<QueuedMessage>{{"MainGame", c.method, "O9"}}));
    }
}

TEST_F(VrSdkConectorTests, TwoPaymentsInFlight_EachResultNamesItsOwnOrder)
{
    Init();
    auto pay = EntryPoint<int(const char*, const char*, const char*, const char*)>("VrPkPay");
    pay("first", "1", "P", "a");
    pay("second", "2", "P", "b");
    Delegate().firstPaymentPackageResult(1, "P_first");
    Delegate().secondPaymentPackageResult(1, "P_second");
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"MainGame", "PayResultSuccessProductId", "first"},
                                                                {"MainGame", "PayResultServerReturnError", "second"}}));
}

TEST_F(VrSdkConectorTests, ResultWithoutAKnownBill_SendsTheLatestOrder_EmptyBeforeAnyPayment)
{
    Init();
    Delegate().firstPaymentPackageResult(1, "");
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"MainGame", "PayResultSuccessProductId", ""}}));
    EntryPoint<int(const char*, const char*, const char*, const char*)>("VrPkPay")("Z", "1", "P", "a");
    Delegate().secondPaymentPackageResult(0, "unknown");
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"MainGame", "PayResultSuccessProductId", "Z"}}));
}

TEST_F(VrSdkConectorTests, NullArguments_ReadAsEmpty)
{
    Init();
    EntryPoint<void(const char*)>("VrSetNexilReceiver")(nullptr);
    EXPECT_EQ(EntryPoint<int(const char*, const char*, const char*, const char*)>("VrPkPay")(nullptr, nullptr, nullptr,
                                                                                              nullptr),
              1);
    ASSERT_EQ(StoreChannelAccountClient::defaultPlatform().payments().size(), 1u);
    EXPECT_EQ(StoreChannelAccountClient::defaultPlatform().payments()[0].billNumber, "_");
    Delegate().InitResult();
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"", "InitResult", ""}}));
    EXPECT_EQ(EntryPoint<int(const char*, const char*, const char*, float, int, const char*)>("VRPkUniPay")(
                  nullptr, nullptr, nullptr, 1.0f, 1, nullptr),
              1);
    EntryPoint<void(const char*, const char*, const char*, float, int, const char*)>("VrPkUniPayAsyn")(
        nullptr, nullptr, nullptr, 1.0f, 1, nullptr);
    EntryPoint<void(const char*, int, const char*)>("VrPkUniPayForCoin")(nullptr, 3, nullptr);
    EXPECT_TRUE(TakeQueuedMessages().empty());
}

TEST_F(VrSdkConectorTests, LoginState_IsFixed_AndAccountGettersReturnFreshCopiesOfTheClientsValues)
{
    EXPECT_EQ(EntryPoint<int32_t()>("VrisLogined")(), 1);
    EXPECT_EQ(EntryPoint<int()>("VrgetCurrentLoginState")(), 0);
    EXPECT_EQ(EntryPoint<int(int)>("VrPkLogout")(1), 0);

    auto loginUin = EntryPoint<char*()>("VrloginUin");
    auto sessionId = EntryPoint<char*()>("VrsessionId");
    auto nickName = EntryPoint<char*()>("VrnickName");
    EXPECT_EQ(TakeHeapText(loginUin()), "");
    EXPECT_EQ(TakeHeapText(sessionId()), "");
    EXPECT_EQ(TakeHeapText(nickName()), "");

    StoreChannelAccountClient::defaultPlatform().setAccount("10086", "sess-1", "Nick");
    char* first = loginUin();
    char* second = loginUin();
    EXPECT_NE(first, second);
    EXPECT_EQ(TakeHeapText(first), "10086");
    EXPECT_EQ(TakeHeapText(second), "10086");
    EXPECT_EQ(TakeHeapText(sessionId()), "sess-1");
    EXPECT_EQ(TakeHeapText(nickName()), "Nick");
    EXPECT_EQ(EntryPoint<int32_t()>("VrisLogined")(), 1);
}

TEST_F(VrSdkConectorTests, Login_AsksTheClientForItsViews_AndUserCenterIsLogged)
{
    EntryPoint<void()>("VrPkLogin")();
    EntryPoint<void()>("VrPkLoginEx")();
    EntryPoint<void(int)>("VrPkShowToolBar")(2);
    EntryPoint<void()>("VrPkHideToolBar")();
    EntryPoint<void()>("VrPkPause")();
    ConsoleRecorder console;
    EntryPoint<void()>("ShowUserCenter")();
    EXPECT_TRUE(console.contains("打开了用户中心"));
    EXPECT_EQ(StoreChannelAccountClient::defaultPlatform().calls(),
              (std::vector<std::string>{"setLogOption 1", "showUserView", "setLogOption 1", "loginWithLastUser",
                                        "openUserCenter"}));
    EXPECT_TRUE(TakeQueuedMessages().empty());
}

TEST_F(VrSdkConectorTests, ClientCallbacks_BecomeScriptMessages)
{
    Init();
    EntryPoint<void(const char*)>("VrSetNexilReceiver")("Shop");
    ConsoleRecorder console;
    StoreChannelAccountDelegate& delegate = Delegate();
    delegate.InitResult();
    delegate.PauseExit();
    delegate.LeavePlatform();
    delegate.SessionInvalid();
    delegate.loginCallBack("tok1");
    delegate.quickLogCallBack("tok2");
    delegate.logOutCallBack("bye");
    EXPECT_TRUE(console.contains("kaishiyanzhengtoken"));
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{
                                        {"Shop", "InitResult", ""},
                                        {"Shop", "PauseExit", ""},
                                        {"Shop", "PayResultOrderSerialSubmitted", ""},
                                        {"Shop", "SessionInvalid", ""},
                                        {"MainGame", "GetUserToken", "tok1"},
                                        {"MainGame", "GetUserToken", "tok2"},
                                        {"MainGame", "LoginResultLogout", "bye"},
                                    }));
}

TEST_F(VrSdkConectorTests, CallbacksFromAnotherThread_AreQueued)
{
    Init();
    std::thread client([] {
        for (int i = 0; i < 100; ++i)
            StoreChannelAccountClient::defaultPlatform().delegate()->logOutCallBack(std::to_string(i));
    });
    for (int i = 0; i < 100; ++i)
        EntryPoint<void(const char*)>("VrSetNexilReceiver")(i % 2 ? "A" : "B");
    client.join();
    const auto messages = TakeQueuedMessages();
    ASSERT_EQ(messages.size(), 100u);
    EXPECT_EQ(std::get<2>(messages[99]), "99");
}

TEST_F(VrSdkConectorTests, SendDictMessage_JoinsEntries_AndEscapesSeparators)
{
    VrSdkConector& bridge = VrSdkConector::sharedInstance();
    bridge.setNexilMsgReceiver("R");
    bridge.sendDictMessage("M", {{"a", "1"}, {"b", "2"}});
    bridge.sendDictMessage("M", {{"only", "one"}});
    bridge.sendDictMessage("M", {});
    bridge.sendDictMessage("M", {{"k&=", "v=1&w%"}});
    EXPECT_EQ(TakeQueuedMessages(), (std::vector<QueuedMessage>{{"R", "M", "a=1&b=2"},
                                                                {"R", "M", "only=one"},
                                                                {"R", "M", ""},
                                                                {"R", "M", "k%26%3D=v%3D1%26w%25"}}));
}

TEST_F(VrSdkConectorTests, SigningKey_IsEmptyByDefault_AndNeverLogged)
{
    EXPECT_EQ(GetStoreChannelSettings().signingKey, "");
    GetStoreChannelSettings().signingKey = "k3y-that-must-stay-private";
    LogCapture log;
    ConsoleRecorder console;
    Init();
    EntryPoint<int(const char*, const char*, const char*, const char*)>("VrPkPay")("A", "1", "P", "s");
    EntryPoint<void()>("ShowUserCenter")();
    Delegate().firstPaymentPackageResult(1, "P_A");
    EXPECT_FALSE(console.contains("k3y-that-must-stay-private"));
    EXPECT_EQ(log.CountContaining("k3y-that-must-stay-private"), 0);
    for (const std::string& call : StoreChannelAccountClient::defaultPlatform().calls())
        EXPECT_EQ(call.find("k3y"), std::string::npos) << call;
}
