#pragma once

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class b2Body;
class b2World;

// A registry with the scene classes, the time manager and every 2D physics
// class over the real Box2D world; the settings in slot 16 (awake, so the
// world has their gravity) and the time manager in slot 7.
class Physics2DFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a Transform at the position (under the parent when given).
    GameObject* NewGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                              GameObject* parent = nullptr);
    // A component added as from code (reset, creation defaults and awake).
    Component* Add(GameObject& gameObject, int classID);
    template <class T> T* Add(GameObject& gameObject) { return static_cast<T*>(Add(gameObject, T::kClassID)); }
    // A game object with a dynamic body and a box collider of the size.
    Rigidbody2D* NewBox(const char* name, const Vector3f& position, const Vector2f& size = Vector2f(1.0f, 1.0f));
    // A game object without a body carrying an edge from (-halfWidth, 0) to (halfWidth, 0): ground.
    Collider2D* NewGround(const char* name, const Vector3f& position, float halfWidth = 10.0f);
    // Fixed steps of the manager.
    void Step(int count = 1);

    static Transform& TransformOf(GameObject& gameObject) { return *gameObject.GetTransform(); }
    static Transform& TransformOf(Component& component) { return *component.GetGameObject()->GetTransform(); }
    static b2World& World();
    static Physics2DManager& Manager();

    Physics2DSettings* settings = nullptr;
    TimeManager* time = nullptr;
};

// A component that writes down the 2D messages its game object receives:
// "<message> <other side's game object>" (for collisions the other side of
// the report as the receiver sees it; for triggers the other collider's).
class Message2DRecorder : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Message2DRecorder, Component, 202, false)

public:
    Message2DRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass();
    static void CleanupClass() {}

    std::vector<std::string> received;
    // Runs inside each message after it is written down.
    std::function<void(Message2DRecorder& recorder, const std::string& message)> onMessage;
};

void ExpectNear2(const Vector2f& actual, const Vector2f& expected, float tolerance);
