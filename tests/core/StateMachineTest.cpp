/*
 * Checks the order in which a state machine calls its states, and when it lets go of one. The
 * scripted states append their name and the call to a list in the owner, and each test compares
 * that list with the expected calls. A state's answers to Update come from a prepared list, so a
 * test decides at which step a state ends. An optional hook run inside Update lets a state replace
 * itself through the holder, which is how nested changes are tested.
 */
#include "core/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace VE;

namespace {

struct TOwner {
    std::vector<std::string> calls;
};

// A state that records its calls and answers Update from a script of answers.
class CScriptedState : public Internal::IState<TOwner> {
public:
    CScriptedState(std::string name, std::vector<bool> answers, std::function<void()> onUpdate = {})
        : m_name(std::move(name)), m_answers(std::move(answers)), m_onUpdate(std::move(onUpdate)) {}
    void OnEnter(TOwner& owner) override { owner.calls.push_back(m_name + ".enter"); }
    void OnExit(TOwner& owner) override { owner.calls.push_back(m_name + ".exit"); }
    // The hook may replace this very state in the holder, yet the lines after it still read the
    // members, so the object has to outlive its own Update call. Once the answers run out the
    // state answers false, so an empty list ends it at its first step.
    bool Update(TOwner& owner) override {
        owner.calls.push_back(m_name + ".update");
        if (m_onUpdate) m_onUpdate();
        const bool answer = m_step < m_answers.size() && m_answers[m_step];
        ++m_step;
        return answer;
    }

private:
    std::string m_name;
    std::vector<bool> m_answers;
    std::function<void()> m_onUpdate;
    size_t m_step = 0;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(StateMachine, ReplacingExitsTheOldStateBeforeEnteringTheNew) {
    TOwner owner;
    CStateMachine<TOwner> holder(owner);
    EXPECT_FALSE(holder.HasState());
    holder.SetState(std::make_unique<CScriptedState>("a", std::vector<bool>{}));
    holder.SetState(std::make_unique<CScriptedState>("b", std::vector<bool>{}));
    holder.SetState(nullptr);
    EXPECT_EQ(owner.calls, (Calls{"a.enter", "a.exit", "b.enter", "b.exit"}));
    EXPECT_FALSE(holder.HasState());
}

TEST(StateMachine, EndedStateGetsOneMoreStepBeforeTheHolderClears) {
    TOwner owner;
    CStateMachine<TOwner> holder(owner);
    // The first holder update reads true and stops after one step. The second reads false, steps
    // again, reads true and keeps the state: three state updates for two holder updates.
    holder.SetState(std::make_unique<CScriptedState>("a", std::vector<bool>{true, false, true}));
    holder.Update();
    EXPECT_TRUE(holder.HasState());
    holder.Update();  // ended, but the second step goes on
    EXPECT_TRUE(holder.HasState());
    EXPECT_EQ(owner.calls, (Calls{"a.enter", "a.update", "a.update", "a.update"}));

    // Two false answers in a row end the state within a single holder update, and it gets its exit
    // call.
    holder.SetState(std::make_unique<CScriptedState>("b", std::vector<bool>{false, false}));
    holder.Update();
    EXPECT_FALSE(holder.HasState());
    EXPECT_EQ(owner.calls.back(), "b.exit");
}

// The fade-out's last step starts the fade-in: the replacement gets the second step.
TEST(StateMachine, StateReplacedDuringItsUpdateHandsTheSecondStepToItsReplacement) {
    TOwner owner;
    CStateMachine<TOwner> holder(owner);
    holder.SetState(std::make_unique<CScriptedState>("out", std::vector<bool>{false}, [&] {
        holder.SetState(std::make_unique<CScriptedState>("in", std::vector<bool>{true}));
    }));
    holder.Update();
    EXPECT_TRUE(holder.HasState());
    EXPECT_EQ(owner.calls, (Calls{"out.enter", "out.update", "out.exit", "in.enter", "in.update"}));
}

// A scene switched in by a fade-out may ask for the next change while it loads: the state
// made during the second step is kept.
TEST(StateMachine, StateMadeDuringTheSecondStepIsKept) {
    TOwner owner;
    CStateMachine<TOwner> holder(owner);
    holder.SetState(std::make_unique<CScriptedState>("first", std::vector<bool>{false}, [&] {
        holder.SetState(std::make_unique<CScriptedState>("second", std::vector<bool>{false}, [&] {
            holder.SetState(std::make_unique<CScriptedState>("third", std::vector<bool>{true}));
        }));
    }));
    holder.Update();
    EXPECT_TRUE(holder.HasState());
    // The third state has only been entered here, as both steps of this update went to the first
    // two. The second state's false answer must not clear it.
    EXPECT_EQ(owner.calls.back(), "third.enter");
    holder.Update();
    EXPECT_EQ(owner.calls.back(), "third.update");
}
