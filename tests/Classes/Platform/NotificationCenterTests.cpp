/*
 * Checks which handlers a posted notification reaches, in what order and with what data. An
 * observer is registered under an address that serves as its identity, with a name and an optional
 * sender to filter on. Handlers run before the post returns, so the tests read the results
 * straight after it, and they may add or remove observers while a post is under way.
 */
#include "Classes/Platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NotificationCenterTests, Post_CallsObserversOfTheNameInOrder_AndFiltersBySender)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    int sender = 0;
    int otherSender = 0;
    // One identity may hold several registrations, and a null sender accepts posts from any
    // object.
    center.addObserver(&calls, "A", nullptr, [&](const Notification&) { calls.push_back("any"); });
    center.addObserver(&calls, "A", &sender, [&](const Notification&) { calls.push_back("sender"); });
    center.addObserver(&calls, "B", nullptr, [&](const Notification&) { calls.push_back("other name"); });

    center.postNotification("A", &sender);
    // The second handler is bound to the other sender, so this post adds just one more "any".
    center.postNotification("A", &otherSender);
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "sender", "any"}));
}

TEST(NotificationCenterTests, Post_GivesTheHandlerTheNameAndObject)
{
    NotificationCenter center;
    int object = 0;
    Notification received;
    center.addObserver(&received, "N", nullptr, [&](const Notification& n) { received = n; });
    center.postNotification("N", &object);
    EXPECT_EQ(received.name, "N");
    EXPECT_EQ(received.object, &object);
}

TEST(NotificationCenterTests, RemoveObserver_DuringAPost_StopsItsLaterHandlers)
{
    NotificationCenter center;
    int first = 0;
    int second = 0;
    std::vector<std::string> calls;
    center.addObserver(&first, "N", nullptr,
                       [&](const Notification&)
                       {
                           calls.push_back("first");
                           // The second observer is already registered when this post starts, so
                           // its removal must take effect within the running post.
                           center.removeObserver(&second);
                       });
    center.addObserver(&second, "N", nullptr, [&](const Notification&) { calls.push_back("second"); });
    center.postNotification("N", nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenterTests, AddObserver_DuringAPost_IsCalledFromTheNextPost)
{
    NotificationCenter center;
    int calls = 0;
    center.addObserver(&calls, "N", nullptr,
                       [&](const Notification&)
                       {
                           // The count is 1 only during the first post; without this check the
                           // second post would add yet another observer.
                           if (center.observerCount() == 1)
                               center.addObserver(&center, "N", nullptr, [&](const Notification&) { calls += 10; });
                           ++calls;
                       });
    center.postNotification("N", nullptr);
    EXPECT_EQ(calls, 1);
    center.postNotification("N", nullptr);
    // The second post runs both handlers: 1 from before, plus 1, plus 10 from the added one, gives
    // 12.
    EXPECT_EQ(calls, 12);
}

TEST(NotificationCenterTests, Post_HandsEveryObserverTheSameUserInfo_AndNoneWhenNotGiven)
{
    NotificationCenter center;
    std::vector<int> seen;
    for (int i = 0; i < 2; ++i)
        center.addObserver(&seen, "N", nullptr,
                           [&](const Notification& n)
                           {
                               // The pointer form of any_cast returns null for an empty value or
                               // another type instead of throwing. The type must match exactly, so
                               // the poster has to pass a std::vector<int>.
                               const auto* value = std::any_cast<std::vector<int>>(&n.userInfo);
                               seen.push_back(value != nullptr ? int(value->size()) : -1);
                           });
    center.postNotification("N", nullptr, std::vector<int>{1, 2, 3});
    center.postNotification("N", nullptr);
    // Both handlers run in each post, giving two sizes of 3 and then two -1 marks for the missing
    // user info.
    EXPECT_EQ(seen, (std::vector<int>{3, 3, -1, -1}));
}
