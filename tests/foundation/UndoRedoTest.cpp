/*
 * Drives one undo/redo history through two small participants and checks the history, the
 * participants' own data and the listed descriptions together. One participant records steps,
 * where each record holds one appended int; the other records whole states, where the record's
 * text is the state. Both change their data first and then register a heap record, which the
 * manager later hands back to UndoAction or RedoAction. The fixture gets the manager, initialises
 * it and switches registration on before each test, and deletes it afterwards, so participants
 * local to a test body die before the manager does.
 */
#include "foundation/UndoRedoManager.h"

#include "foundation/ResultCodes.h"
#include "foundation/UndoRedoBase.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

// A relative participant: a list of ints; each record appends one value.
class Appender : public CUndoRedoBase
{
public:
    // The appended value is enough to go either way: undo checks it against the end of the list,
    // redo pushes it again.
    struct Record : CUndoRedoInfoBase {
        int value;
        explicit Record(int v) : value(v) {}
    };

    explicit Appender(const wxString &name) { Init(false, nullptr, name); }

    // The value enters the list before registration and stays there when registration is refused.
    // The caller still owns a refused record, so it is freed here; an accepted one must not be.
    int Append(int v)
    {
        values.push_back(v);
        auto *r = new Record(v);
        // The undo text comes before the redo text: Append(2) is listed as "remove 2" for undo and
        // "add 2" for redo.
        int rc = RegisterActionRelative(this, r, wxString::Format("remove %d", v), wxString::Format("add %d", v));
        if (rc != 0)
            delete r;
        return rc;
    }
    int UndoAction(CUndoRedoInfoBase *record) override
    {
        // Fails before touching the list, so a refused replay leaves values as it was.
        if (failNext) return WL_FAILED;
        // Actions have to be undone newest first, so the record's value must be the last in the
        // list. The list must not be empty here, as back() would be undefined.
        EXPECT_EQ(values.back(), static_cast<Record *>(record)->value);
        values.pop_back();
        return 0;
    }
    int RedoAction(CUndoRedoInfoBase *record) override
    {
        if (failNext) return WL_FAILED;
        values.push_back(static_cast<Record *>(record)->value);
        return 0;
    }
    using CUndoRedoBase::RegisterActionAbsolute;

    std::vector<int> values;
    // Stays set until a test clears it, so it fails each replay from then on; Append does not look
    // at it.
    bool failNext = false;
};

// An absolute participant: each record is the whole state, a text.
class Field : public CUndoRedoBase
{
public:
    // The initial record gives the first undo a state to return to: after Set("S1"), an undo
    // restores "S0", the same text that state starts with.
    Field()
    {
        auto *initial = new CUndoRedoInfoBase;
        initial->stateDescription = "S0";
        Init(true, initial, "Field");
    }
    int Set(const wxString &s)
    {
        state = s;
        auto *r = new CUndoRedoInfoBase;
        int rc = RegisterActionAbsolute(this, r, s);
        if (rc != 0)
            delete r;
        return rc;
    }
    // A record holds the state to restore, so undo and redo do the same and the record passed in
    // decides the direction: undoing S2 hands over the record of S1.
    int UndoAction(CUndoRedoInfoBase *r) override { state = r->stateDescription; return 0; }
    int RedoAction(CUndoRedoInfoBase *r) override { state = r->stateDescription; return 0; }
    using CUndoRedoBase::RegisterActionRelative;

    wxString state = "S0";
};

class UndoRedo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = CUndoRedoManager::GetInstance();
        // The callback captures this, which holds because TearDown deletes the manager while the
        // fixture still exists.
        manager->Init([this] { ++notified; });
        manager->EnableRegisterActions(true);
    }
    void TearDown() override { delete manager; }

    std::pair<bool, bool> State() const
    {
        bool u = false, r = false;
        manager->GetUndoRedoState(u, r);
        return {u, r};
    }
    // A count of -1 lists the whole undo part, a count of 1 just the newest step.
    std::vector<wxString> UndoTexts(int count = -1, bool longForm = false)
    {
        std::vector<wxString> undo, redo;
        int rc = 0;
        manager->GetActionsDescriptions(count, undo, rc, redo, longForm);
        return undo;
    }
    std::vector<wxString> RedoTexts(int count = -1)
    {
        std::vector<wxString> undo, redo;
        int uc = 0;
        manager->GetActionsDescriptions(uc, undo, count, redo, false);
        return redo;
    }

    CUndoRedoManager *manager = nullptr;
    int notified = 0;
};

using Texts = std::vector<wxString>;

TEST_F(UndoRedo, FreshHistoryHasNothingToUndoOrRedo)
{
    EXPECT_EQ(State(), std::make_pair(false, false));
    // With nothing to replay the call fails instead of passing as a no-op, which lets a loop undo
    // until the result is no longer 0.
    EXPECT_EQ(manager->Undo(), WL_FAILED);
    EXPECT_EQ(manager->Redo(), WL_FAILED);
    EXPECT_TRUE(UndoTexts().empty());
}

TEST_F(UndoRedo, UndoAndRedoWalkTheHistoryAndNotifyOnRegistration)
{
    Appender a("A");
    a.Append(1);
    a.Append(2);
    EXPECT_EQ(notified, 2);
    // Texts are listed in the order in which the undos would run, newest action first.
    EXPECT_EQ(UndoTexts(), (Texts{"remove 2", "remove 1"}));

    ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_EQ(a.values, (std::vector<int>{1}));
    EXPECT_EQ(State(), std::make_pair(true, true));
    EXPECT_EQ(UndoTexts(1), (Texts{"remove 1"}));
    EXPECT_EQ(RedoTexts(), (Texts{"add 2"}));
    // The long form adds the direction and the participant's name as given to Init.
    EXPECT_EQ(UndoTexts(-1, true), (Texts{"UNDO -> Object \"A\" will remove 1"}));

    ASSERT_EQ(manager->Redo(), WL_OK);
    EXPECT_EQ(a.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->Redo(), WL_FAILED);
}

TEST_F(UndoRedo, HistoryKeepsThirtyStepsAndTrimsTheOldestRecords)
{
    Appender a("A"), b("B");
    // One action of b and 31 of a make 32 steps, two over the limit. The two oldest records go,
    // b's -1 and a's 0, but trimming does not undo them, so both values are still there after
    // thirty undos.
    b.Append(-1);
    for (int i = 0; i < 31; ++i)
        a.Append(i);
    EXPECT_EQ(UndoTexts().size(), 30u);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_EQ(a.values, (std::vector<int>{0})); // the first actions are gone from the history
    EXPECT_EQ(b.values, (std::vector<int>{-1}));
    EXPECT_EQ(State(), std::make_pair(false, true));
    EXPECT_EQ(RedoTexts().size(), 30u);

    // The participant whose only record went is back at its head and records on.
    b.Append(-2);
    // Registering -2 dropped the thirty redo steps, so this undo takes back b's new value alone.
    ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_EQ(b.values, (std::vector<int>{-1}));
}

TEST_F(UndoRedo, NewActionAfterUndoDropsTheRedoPart)
{
    Appender a("A"), b("B");
    a.Append(1);
    b.Append(2);
    a.Append(3);
    // The two undos take back 3 and then 2. Appending 4 then discards both of those redo steps,
    // b's as well, although b registered nothing new.
    manager->Undo();
    manager->Undo();
    a.Append(4);
    EXPECT_EQ(State(), std::make_pair(true, false));
    EXPECT_EQ(UndoTexts(), (Texts{"remove 4", "remove 1"}));
    manager->Undo();
    manager->Undo();
    // Redo texts run oldest first, again in the order of replay.
    EXPECT_EQ(RedoTexts(), (Texts{"add 1", "add 4"}));
    EXPECT_TRUE(a.values.empty());
    EXPECT_EQ(b.values, (std::vector<int>{})); // undone before, never redone
}

TEST_F(UndoRedo, GroupOfSeveralParticipantsIsOneStep)
{
    Appender a("A"), b("B");
    a.Append(0);
    ASSERT_EQ(a.BeginGroupActions("ungroup", "group"), WL_OK);
    a.Append(1);
    b.Append(2);
    a.Append(3);
    ASSERT_EQ(a.EndGroupActions(), WL_OK);

    EXPECT_EQ(UndoTexts(), (Texts{"ungroup", "remove 0"}));
    // A group is undone backwards and redone forwards: the check in UndoAction needs 3 to leave a
    // before 1, and the redo has to give {0, 1, 3} again.
    ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_EQ(a.values, (std::vector<int>{0}));
    EXPECT_TRUE(b.values.empty());
    EXPECT_EQ(RedoTexts(), (Texts{"group"}));
    ASSERT_EQ(manager->Redo(), WL_OK);
    EXPECT_EQ(a.values, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(b.values, (std::vector<int>{2}));
    ASSERT_EQ(manager->Undo(), WL_OK);
    ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_TRUE(a.values.empty());
}

TEST_F(UndoRedo, GroupRules)
{
    Appender a("A"), b("B");
    // An empty group still counts as a step and replays as nothing.
    a.BeginGroupActions("u", "r");
    a.EndGroupActions();
    EXPECT_EQ(UndoTexts(), (Texts{"u"}));
    EXPECT_EQ(manager->Undo(), WL_OK);
    EXPECT_EQ(manager->Redo(), WL_OK);

    // A second begin joins the open group; another participant may close it.
    a.BeginGroupActions("outer", "outer");
    // The manager itself refuses a second begin, while a participant's begin reports success and
    // joins. The texts of the first begin stay, so the step is listed as "outer".
    EXPECT_EQ(manager->BeginGroupActions(), WL_FAILED);
    EXPECT_EQ(b.BeginGroupActions("inner", "inner"), WL_OK);
    b.Append(1);
    b.EndGroupActions();
    // Starts as true so that a call which left the flag alone would fail the check.
    bool open = true;
    manager->IsEnabledGroupActions(open);
    EXPECT_FALSE(open);
    EXPECT_EQ(UndoTexts(1), (Texts{"outer"}));
    EXPECT_EQ(b.EndGroupActions(), WL_OK); // none open: nothing done
    EXPECT_EQ(manager->EndGroupActions(), WL_FAILED);
}

TEST_F(UndoRedo, RegisteringOffRefusesActionsAndKeepsTheRedoPart)
{
    Appender a("A");
    a.Append(1);
    manager->Undo();
    manager->EnableRegisterActions(false);
    // The refusal must come before the redo part is dropped, or the undone step for 1 could no
    // longer be redone.
    EXPECT_EQ(a.Append(2), WL_FAILED);
    EXPECT_EQ(manager->RegisterAction(&a), WL_FAILED);
    EXPECT_EQ(a.BeginGroupActions("u", "r"), WL_OK);
    EXPECT_EQ(State(), std::make_pair(false, true));
}

TEST_F(UndoRedo, AbsoluteParticipantRestoresStates)
{
    Field f;
    f.Set("S1");
    f.Set("S2");
    // Here an undo text names the state the undo arrives at: with S2 current, that is S1 and then
    // S0.
    EXPECT_EQ(UndoTexts(), (Texts{"S1", "S0"}));
    manager->Undo();
    EXPECT_EQ(f.state, "S1");
    manager->Undo();
    EXPECT_EQ(f.state, "S0");
    EXPECT_EQ(RedoTexts(), (Texts{"S1", "S2"}));
    manager->Redo();
    EXPECT_EQ(f.state, "S1");
}

TEST_F(UndoRedo, TrimmingAnAbsoluteListMakesTheNextStateInitial)
{
    Field f;
    // Thirty-one states are one step too many, so the step from S0 to S1 goes. Thirty undos lead
    // from S31 back to S1, and the next one fails and ends the loop.
    for (int i = 1; i <= 31; ++i)
        f.Set(wxString::Format("S%d", i));
    while (manager->Undo() == 0) {}
    EXPECT_EQ(f.state, "S1");
}

TEST_F(UndoRedo, KindOfParticipantAndInitAreChecked)
{
    Field f;
    Appender a("A");
    // Can live on the stack because both registrations below are refused, so the history never
    // takes it over.
    CUndoRedoInfoBase r;
    EXPECT_EQ(f.RegisterActionRelative(&f, &r, "u", "r"), WL_FAILED);
    EXPECT_EQ(a.RegisterActionAbsolute(&a, &r, "s"), WL_FAILED);
    EXPECT_EQ(f.BeginGroupActions("u", "r"), WL_FAILED);
    EXPECT_EQ(State(), std::make_pair(false, false));
    Appender c("C");
    EXPECT_EQ(c.Init(true, nullptr, "C"), WL_BAD_PARAMS);
}

TEST_F(UndoRedo, FailedReplayClearsTheHistoryAndReportsFailure)
{
    ScriptedPrompt prompt({UserPrompt::Ok});
    Appender a("A"), b("B");
    a.Append(1);
    a.BeginGroupActions("u", "r");
    a.Append(2);
    b.Append(3);
    a.EndGroupActions();
    a.failNext = true;
    // Undoing the group fails when a refuses to give up 2, so a keeps {1, 2}. The whole history is
    // dropped, including the earlier step for 1, and the user is asked once.
    EXPECT_EQ(manager->Undo(), WL_FAILED);
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(State(), std::make_pair(false, false));
    // Every participant is back at its head, so new actions line up again.
    a.failNext = false;
    a.Append(4);
    ASSERT_EQ(manager->Undo(), WL_OK);
    EXPECT_EQ(a.values, (std::vector<int>{1, 2}));
}

TEST_F(UndoRedo, ClearActionsAndDyingParticipantsEmptyTheHistory)
{
    Appender a("A");
    a.Append(1);
    {
        // Dies at the end of the block while its action is still in the history. The record has no
        // participant left to replay it, so the whole history goes, a's step included.
        Appender b("B");
        b.Append(2);
    }
    EXPECT_EQ(State(), std::make_pair(false, false));
    a.Append(3);
    manager->ClearActions();
    EXPECT_EQ(State(), std::make_pair(false, false));
    a.Append(4);
    manager->Undo();
    // Clearing forgets records but leaves data alone: 1 and 3 stay, and only 4 can be undone.
    EXPECT_EQ(a.values, (std::vector<int>{1, 3}));
}

} // namespace
