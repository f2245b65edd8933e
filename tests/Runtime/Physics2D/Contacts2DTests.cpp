// The 2D contacts as script messages: enter, stay and exit per pair of
// colliders after each step, who hears them in which order, and what never
// touches.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics2D/Physics2DFixture.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace
{
// Recorders attached with Listen append every message they hear to one journal, and the tests
// compare that journal step by step. StepAndTake clears it, steps the world once and returns a
// copy, so a result covers exactly that step, and messages from earlier plain Step calls are
// dropped. Several tests also look at the listener's records, which show whether a pair is still
// tracked even when nobody was told. Poses are often set on the b2Body itself, which moves a body
// without rebuilding its fixtures.
class Contacts2DTests : public Physics2DFixture
{
protected:
    // Every message any recorder hears, as "<receiver>: <message> <other>", in order.
    Message2DRecorder* Listen(GameObject& gameObject)
    {
        auto* recorder = Add<Message2DRecorder>(gameObject);
        // The callback captures the fixture and writes into its journal. A test may wrap it, but
        // must call the earlier one to keep the recording.
        recorder->onMessage = [this](Message2DRecorder& r, const std::string& message)
        { journal.push_back(std::string(r.GetGameObject()->GetName()) + ": " + message); };
        return recorder;
    }

    std::vector<std::string> StepAndTake()
    {
        journal.clear();
        Step();
        return journal;
    }

    // A box resting on a ground edge at y 0, both listening.
    Rigidbody2D* RestingBox(const char* name, float x = 0.0f)
    {
        // A unit box centred at 0.5 has its underside at y 0, so it touches in the first step. The
        // caller makes the ground and its listener.
        Rigidbody2D* box = NewBox(name, Vector3f(x, 0.5f, 0));
        Listen(*box->GetGameObject());
        return box;
    }

    static Collider2D* ColliderOf(Rigidbody2D& body)
    {
        // Looked up by the base class, so a test need not know which kind of collider the body
        // carries.
        return static_cast<Collider2D*>(body.GetGameObject()->QueryComponentDerived(Collider2D::kClassID));
    }

    std::vector<std::string> journal;
};
} // namespace

TEST_F(Contacts2DTests, PairTouchingForThreeSteps_GetsEnterStayStay_ThenExitOnTheStepItParts)
{
    Listen(*NewGround("ground", Vector3f(0, 0, 0))->GetGameObject());
    Rigidbody2D* box = RestingBox("box");
    const std::vector<std::string> enter = StepAndTake();
    // One message for each side. They are searched for rather than compared in order, since which
    // side comes first is not what is tested here.
    EXPECT_EQ(enter.size(), 2u);
    EXPECT_NE(std::find(enter.begin(), enter.end(), "box: OnCollisionEnter2D ground"), enter.end());
    EXPECT_NE(std::find(enter.begin(), enter.end(), "ground: OnCollisionEnter2D box"), enter.end());
    for (int i = 0; i < 2; ++i)
    {
        const std::vector<std::string> stay = StepAndTake();
        EXPECT_EQ(stay.size(), 2u);
        EXPECT_NE(std::find(stay.begin(), stay.end(), "box: OnCollisionStay2D ground"), stay.end());
    }
    // Thrown up and away inside the library: no fixture is made again.
    box->GetBody()->SetTransform(b2Vec2(0.0f, 20.0f), 0.0f);
    const std::vector<std::string> exit = StepAndTake();
    EXPECT_EQ(exit.size(), 2u);
    EXPECT_NE(std::find(exit.begin(), exit.end(), "box: OnCollisionExit2D ground"), exit.end());
    EXPECT_NE(std::find(exit.begin(), exit.end(), "ground: OnCollisionExit2D box"), exit.end());
    EXPECT_TRUE(StepAndTake().empty());
    // The record goes with the exit; one left behind would let a later touch look like a stay.
    EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), 0u);
}

TEST_F(Contacts2DTests, PolygonWithTwoPiecesOnABox_EntersOnce_AndExitsWhenItsLastPieceParts)
{
    GameObject* floor = NewGameObject("floor", Vector3f(0, -0.5f, 0));
    Add<BoxCollider2D>(*floor)->SetSize(Vector2f(20, 1));
    GameObject* comb = NewGameObject("comb", Vector3f(0, 0.0f, 0));
    Add<Rigidbody2D>(*comb);
    auto* polygon = Add<PolygonCollider2D>(*comb);
    polygon->SetPaths({{{-3, 0}, {-1, 0}, {-1, 1}, {-3, 1}}, {{1, 0}, {3, 0}, {3, 1}, {1, 1}}});
    ASSERT_EQ(polygon->GetFixtures().size(), 2u);
    Listen(*comb);
    // Two fixture contacts begin in this step, yet the pair of colliders enters once. The floor
    // has no recorder, so a single line is expected.
    EXPECT_EQ(StepAndTake(), (std::vector<std::string>{"comb: OnCollisionEnter2D floor"}));
    const Collider2D* floorCollider = static_cast<Collider2D*>(floor->QueryComponentDerived(Collider2D::kClassID));
    ASSERT_NE(GetCollisionListener2D().FindRecord(*polygon, *floorCollider), nullptr);
    // The count is of touching fixture contacts within the pair; enter and exit belong to its
    // first and last.
    EXPECT_EQ(GetCollisionListener2D().FindRecord(*polygon, *floorCollider)->touchingCount, 2);

    // Tipped about its centre, the right piece lifts off; the left one still touches.
    b2Body& body = *static_cast<Rigidbody2D*>(comb->QueryComponentDerived(Rigidbody2D::kClassID))->GetBody();
    // At 0.3 radians the right piece's lowest corner (1, 0) is at 0.1 + 0.296, about 0.4 above the
    // floor, while the left piece's (-3, 0) goes to 0.1 - 0.887, well into it.
    body.SetTransform(b2Vec2(0.0f, 0.1f), 0.3f);
    EXPECT_EQ(StepAndTake(), (std::vector<std::string>{"comb: OnCollisionStay2D floor"}));
    EXPECT_EQ(GetCollisionListener2D().FindRecord(*polygon, *floorCollider)->touchingCount, 1);
    body.SetTransform(b2Vec2(0.0f, 10.0f), 0.0f);
    EXPECT_EQ(StepAndTake(), (std::vector<std::string>{"comb: OnCollisionExit2D floor"}));
}

TEST_F(Contacts2DTests, SleepingPairOfBodies_GetsNoStay_ASleepingBodyOnTheGroundStillDoes)
{
    Listen(*NewGround("ground", Vector3f(0, 0, 0))->GetGameObject());
    Rigidbody2D* lower = RestingBox("lower");
    // Its underside at y 1 meets the top of the lower box, so the two bodies form a touching pair
    // as well.
    Rigidbody2D* upper = NewBox("upper", Vector3f(0, 1.5f, 0));
    Listen(*upper->GetGameObject());
    // These steps use up the enter messages, so that only stays could follow.
    Step(3);
    lower->GetBody()->SetAwake(false);
    upper->GetBody()->SetAwake(false);
    const std::vector<std::string> asleep = StepAndTake();
    // Both messages belong to the lower box and the ground. The pair of boxes, with both bodies
    // asleep, adds none.
    EXPECT_EQ(asleep.size(), 2u);
    EXPECT_NE(std::find(asleep.begin(), asleep.end(), "lower: OnCollisionStay2D ground"), asleep.end());
    EXPECT_NE(std::find(asleep.begin(), asleep.end(), "ground: OnCollisionStay2D lower"), asleep.end());
}

TEST_F(Contacts2DTests, PairsThatMustNotTouch_NeverReachTheListener)
{
    struct Case
    {
        const char* what;
        std::function<void(Rigidbody2D& first, Rigidbody2D& second)> arrange;
        bool touches;
    };
    // The first case changes nothing and must touch, which proves that the placement overlaps and
    // that the silence in the others comes from their own change.
    const Case cases[] = {
        {"two dynamic bodies", [](Rigidbody2D&, Rigidbody2D&) {}, true},
        {"two kinematic bodies",
         [](Rigidbody2D& first, Rigidbody2D& second)
         {
             // Box2D makes contacts only where at least one body is dynamic, so two kinematic ones
             // never get any.
             first.SetIsKinematic(true);
             second.SetIsKinematic(true);
         },
         false},
        // The second's collider goes to the ground body.
        {"a kinematic body on the ground",
         [](Rigidbody2D& first, Rigidbody2D& second)
         {
             first.SetIsKinematic(true);
             // Only the body component is destroyed; the game object and its collider remain.
             DestroyObjectWithChecks(&second);
         },
         false},
        {"layers whose matrix bit is clear",
         [this](Rigidbody2D& first, Rigidbody2D&)
         {
             // Both rows of the matrix are cleared, and before SetLayer, so the bits for layers 0
             // and 4 agree in either direction when the layer changes.
             settings->m_LayerCollisionMatrix[4] &= ~1u;
             settings->m_LayerCollisionMatrix[0] &= ~(1u << 4);
             first.GetGameObject()->SetLayer(4);
         },
         false},
        {"an ignored pair",
         [this](Rigidbody2D& first, Rigidbody2D& second)
         { Manager().SetIgnoreCollision(*ColliderOf(first), *ColliderOf(second), true); },
         false},
        {"a disabled collider", [](Rigidbody2D& first, Rigidbody2D&) { ColliderOf(first)->SetEnabled(false); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The layer case edits the shared settings, and without a reset its cleared bits would
        // carry over into the cases after it.
        settings->Reset();
        Rigidbody2D* first = NewBox("first", Vector3f(0, 0, 0));
        Rigidbody2D* second = NewBox("second", Vector3f(0.5f, 0.2f, 0));
        // Fetched before arrange runs, because one case destroys the second body and its pointer
        // could not be used for the clean-up below.
        GameObject* firstObject = first->GetGameObject();
        GameObject* secondObject = second->GetGameObject();
        for (Rigidbody2D* body : {first, second})
            body->SetGravityScale(0.0f);
        Listen(*firstObject);
        c.arrange(*first, *second);
        EXPECT_EQ(StepAndTake().empty(), !c.touches);
        // Only the first box has a recorder, so the record count is what shows that the listener
        // itself never saw the pair.
        EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), c.touches ? 1u : 0u);
        // Both objects go before the next round; otherwise they would overlap the new pair placed
        // at the same spot.
        DestroyObjectWithChecks(firstObject);
        DestroyObjectWithChecks(secondObject);
    }
}

TEST_F(Contacts2DTests, ReceiverDeactivatingTheOtherSide_SparesItTheMessage_UnlessDeleteStopsCallbacksIsOff)
{
    for (bool stops : {true, false})
    {
        SCOPED_TRACE(stops);
        settings->m_DeleteStopsCallbacks = stops;
        GameObject* ground = NewGround("ground", Vector3f(0, 0, 0))->GetGameObject();
        Rigidbody2D* box = NewBox("box", Vector3f(0, 0.5f, 0));
        Message2DRecorder* onGround = Listen(*ground);
        Message2DRecorder* onBox = Listen(*box->GetGameObject());
        // Whichever side hears first takes the other out of the world.
        const auto deactivateOther = [](GameObject& other)
        { return [&other](Message2DRecorder&, const std::string&) { other.SetActive(false); }; };
        // A copy of the recording callback, needed because the next statement replaces it. The new
        // one records first and then deactivates the other side, so the message is counted either
        // way.
        const auto first = onGround->onMessage;
        onGround->onMessage =
            [first, hit = deactivateOther(*box->GetGameObject())](Message2DRecorder& r, const std::string& m)
        {
            first(r, m);
            hit(r, m);
        };
        const auto second = onBox->onMessage;
        onBox->onMessage = [second, hit = deactivateOther(*ground)](Message2DRecorder& r, const std::string& m)
        {
            second(r, m);
            hit(r, m);
        };
        // With the setting on, the first receiver switches the other off and the second message is
        // dropped, leaving one. With it off, both arrive.
        EXPECT_EQ(StepAndTake().size(), stops ? 1u : 2u);
        // Either object may have been left inactive, so each round builds its own pair.
        DestroyObjectWithChecks(ground);
        DestroyObjectWithChecks(box->GetGameObject());
    }
}

TEST_F(Contacts2DTests, BodysGameObject_HearsBeforeTheChildCarryingTheCollider)
{
    Listen(*NewGround("ground", Vector3f(0, 0, 0))->GetGameObject());
    GameObject* cart = NewGameObject("cart", Vector3f(0, 0.5f, 0));
    Add<Rigidbody2D>(*cart);
    Listen(*cart);
    // The wheel has no body of its own, so its collider belongs to the cart's body and both
    // objects are receivers for the same side.
    GameObject* wheel = NewGameObject("wheel", Vector3f(0, 0.5f, 0), cart);
    Add<CircleCollider2D>(*wheel);
    Listen(*wheel);
    const std::vector<std::string> heard = StepAndTake();
    // One message each for the ground, the cart and the wheel.
    ASSERT_EQ(heard.size(), 3u);
    const auto cartAt = std::find(heard.begin(), heard.end(), "cart: OnCollisionEnter2D ground");
    const auto wheelAt = std::find(heard.begin(), heard.end(), "wheel: OnCollisionEnter2D ground");
    ASSERT_NE(cartAt, heard.end());
    ASSERT_NE(wheelAt, heard.end());
    // Exactly one apart: the ground's message may come before or after these two, but not between
    // them.
    EXPECT_EQ(wheelAt - cartAt, 1);
}

TEST_F(Contacts2DTests, RestingBoxMovedByItsScript_StaysInTouch_WithoutExitOrEnter)
{
    Listen(*NewGround("ground", Vector3f(0, 0, 0))->GetGameObject());
    Rigidbody2D* box = RestingBox("box");
    Step(2);
    // Moved through the Transform and not through Box2D, sliding 3 along the ground at the same
    // height, so it touches at both the old and the new place.
    TransformOf(*box).SetPosition(Vector3f(3, 0.5f, 0));
    const std::vector<std::string> moved = StepAndTake();
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_NE(std::find(moved.begin(), moved.end(), "box: OnCollisionStay2D ground"), moved.end());
    EXPECT_NE(std::find(moved.begin(), moved.end(), "ground: OnCollisionStay2D box"), moved.end());
    // Moved clear away, the pair ends at the next step.
    TransformOf(*box).SetPosition(Vector3f(3, 20, 0));
    const std::vector<std::string> away = StepAndTake();
    EXPECT_NE(std::find(away.begin(), away.end(), "box: OnCollisionExit2D ground"), away.end());
}

TEST_F(Contacts2DTests, ColliderDisabledWhileTouching_EndsThePairWithoutAnExit)
{
    Listen(*NewGround("ground", Vector3f(0, 0, 0))->GetGameObject());
    Rigidbody2D* box = RestingBox("box");
    Step(2);
    // Disabling removes the fixture and its contacts outside a step. The pair must be forgotten
    // without a message, unlike one that parts by moving.
    ColliderOf(*box)->SetEnabled(false);
    EXPECT_TRUE(StepAndTake().empty());
    EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), 0u);
}

TEST_F(Contacts2DTests, Record_HasTheNormalFromAToB_AndTheVelocityOfBRelativeToA)
{
    Collider2D* ground = NewGround("ground", Vector3f(0, 0, 0));
    Rigidbody2D* box = NewBox("box", Vector3f(0, 0.5f, 0));
    box->GetBody()->SetLinearVelocity(b2Vec2(2.0f, -1.0f));
    Step();
    const ContactRecord2D* record = GetCollisionListener2D().FindRecord(*ground, *ColliderOf(*box));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->pointCount, 2);
    // Which collider becomes A is not fixed, so the expectations below are built for either order.
    const bool boxIsA = record->colliderA == ColliderOf(*box);
    // The box is above the ground: the normal points up if the ground is A, down if the box is.
    const float up = boxIsA ? -1.0f : 1.0f;
    EXPECT_NEAR(record->normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(record->normal.y, up, 1e-5f) << "from A towards B";
    // With the ground as A this is 2 - 0 = 2, and with the box as A it is 0 - 2 = -2.
    EXPECT_NEAR(record->relativeVelocity.x, boxIsA ? -2.0f : 2.0f, 1e-4f) << "B minus A: the box slides along +x";
    EXPECT_EQ(boxIsA ? record->rigidbodyA : record->rigidbodyB, box);
    // The ground collider has no Rigidbody2D, so its side of the record holds null.
    EXPECT_EQ(boxIsA ? record->rigidbodyB : record->rigidbodyA, nullptr);
}

TEST_F(Contacts2DTests, Trigger_TellsBothSidesOfTheOtherCollider_WithoutContactPoints)
{
    GameObject* zone = NewGameObject("zone", Vector3f(0, 0, 0));
    auto* trigger = Add<BoxCollider2D>(*zone);
    trigger->SetSize(Vector2f(4, 4));
    trigger->SetIsTrigger(true);
    Listen(*zone);
    Rigidbody2D* visitor = NewBox("visitor", Vector3f(0, 0, 0));
    // Keeps the visitor inside the zone, so that the second step reports a stay.
    visitor->SetGravityScale(0.0f);
    Listen(*visitor->GetGameObject());
    const std::vector<std::string> entered = StepAndTake();
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_NE(std::find(entered.begin(), entered.end(), "zone: OnTriggerEnter2D visitor"), entered.end());
    EXPECT_NE(std::find(entered.begin(), entered.end(), "visitor: OnTriggerEnter2D zone"), entered.end());
    const ContactRecord2D* record = GetCollisionListener2D().FindRecord(*trigger, *ColliderOf(*visitor));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->trigger);
    // Box2D only tests sensors for overlap and computes no contact points for them.
    EXPECT_EQ(record->pointCount, 0);
    const std::vector<std::string> stayed = StepAndTake();
    EXPECT_NE(std::find(stayed.begin(), stayed.end(), "visitor: OnTriggerStay2D zone"), stayed.end());
    // At x 10 the visitor's left side is at 9.5, far beyond the zone's right side at 2.
    visitor->GetBody()->SetTransform(b2Vec2(10.0f, 0.0f), 0.0f);
    const std::vector<std::string> left = StepAndTake();
    EXPECT_NE(std::find(left.begin(), left.end(), "zone: OnTriggerExit2D visitor"), left.end());
}
