#include "Runtime/foundation/startup/ServiceLink.h"
#include "tests/Runtime/foundation/startup/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct RateServices
{
    int (*rate)() = nullptr;
};
using RateLink = ServiceLink<RateServices>;

int Sixty()
{
    return 60;
}
int Twenty()
{
    return 20;
}
int Forty()
{
    return 40;
}

RateServices WithRate(int (*rate)())
{
    RateServices table;
    table.rate = rate;
    return table;
}
} // namespace

TEST(ServiceLinkTest, ALaterLinkAnswersUntilItGoes_ThenTheEarlierOne_ThenTheDefaults)
{
    EXPECT_EQ(RateLink::Current().rate, nullptr);
    {
        const RateLink player(WithRate(&Sixty));
        {
            RateServices standIn = RateLink::Current();
            standIn.rate = &Twenty;
            const RateLink test(standIn);
            EXPECT_EQ(RateLink::Current().rate, &Twenty);
        }
        EXPECT_EQ(RateLink::Current().rate, &Sixty);
    }
    EXPECT_EQ(RateLink::Current().rate, nullptr);
}

TEST(ServiceLinkTest, AnEarlierLinkEndingFirst_DropsTheChainOnce)
{
    auto earlier = std::make_unique<RateLink>(WithRate(&Sixty));
    auto later = std::make_unique<RateLink>(WithRate(&Forty));
    {
        ConsoleCapture console;
        earlier.reset();
        // The later link's services may belong to what just ended: none answers.
        EXPECT_EQ(RateLink::Current().rate, nullptr);
        EXPECT_NE(console.Finish().find("A service link ended before a later one"), std::string::npos)
            << console.Finish();
    }
    ConsoleCapture afterwards;
    later.reset();
    EXPECT_EQ(RateLink::Current().rate, nullptr);
    EXPECT_EQ(afterwards.Finish(), "");
}
