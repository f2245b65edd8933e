#pragma once

// Fixed lists of functions that modules register into and the player invokes
// at fixed moments. Main thread only.

class CallbackArray
{
public:
    using CallbackFunction = void (*)();
    static constexpr int kSlotCount = 6;

    constexpr CallbackArray() = default;

    // Takes the first free slot; with every slot taken the function is not
    // registered, silently. The same function registered twice takes two slots.
    void Register(CallbackFunction function);
    // Clears every slot that holds the function.
    void Unregister(CallbackFunction function);
    // Calls each registered function, slot 0 first.
    void Invoke();

    CallbackFunction GetSlot(int index) const { return m_Slots[index]; }

private:
    CallbackFunction m_Slots[kSlotCount] = {};
};

// The lists by use. Lists 3, 4, 6 and 7 have no user.
enum GlobalCallbackList : int
{
    // Invoked at the end of every level load.
    kGlobalCallbackDidLoadLevel = 0,
    // The animation binding cache's hook; never invoked.
    kGlobalCallbackAnimationBindings = 1,
    // Invoked after the objects of an unloaded scene have been destroyed.
    kGlobalCallbackDidDestroySceneObjects = 2,
    // Invoked once, at the end of the engine's initialization.
    kGlobalCallbackDidInitializeEngine = 5,
    kGlobalCallbackListCount = 8,
};

class GlobalCallbacks
{
public:
    constexpr GlobalCallbacks() = default;

    static GlobalCallbacks& Get();

    CallbackArray& operator[](int list) { return m_Lists[list]; }
    const CallbackArray& operator[](int list) const { return m_Lists[list]; }

private:
    CallbackArray m_Lists[kGlobalCallbackListCount];
};
