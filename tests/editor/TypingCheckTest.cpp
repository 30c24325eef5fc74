/*
 * Tests the two halves of checking while the user types: a schedule that decides when a check is
 * due and whether its answer still counts, and a worker that runs checks on a thread of its own.
 * The schedule is given its time points by the caller, so its tests need no waiting. The worker
 * tests use HeldCheck to stop a check midway, hand in other texts or close the worker, and then
 * let it go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TypingCheckSchedule.h"
#include "TypingCheckWorker.h"

namespace {

using Clock = TypingCheckSchedule::Clock;
using std::chrono::milliseconds;

TEST(TypingCheckSchedule, ACheckIsDueOnceTheTextHasStoodStillSinceTheLastEdit) {
    TypingCheckSchedule schedule;
    const Clock::time_point t0{};
    EXPECT_FALSE(schedule.Due(t0));
    EXPECT_FALSE(schedule.UntilDue(t0));

    schedule.Edited(t0);
    schedule.Edited(t0 + milliseconds(300));  // typing on puts the check off
    EXPECT_FALSE(schedule.Due(t0 + milliseconds(600)));
    // The wait is 500 ms from the last edit: 300 + 500 makes 800, so 200 ms are left at 600.
    EXPECT_EQ(schedule.UntilDue(t0 + milliseconds(600)), Clock::duration(milliseconds(200)));
    // Due hands the version out as well as testing for it, so the same question at 900 gets
    // nothing.
    EXPECT_EQ(schedule.Due(t0 + milliseconds(800)), schedule.Version());
    EXPECT_FALSE(schedule.Due(t0 + milliseconds(900))) << "each version is checked once";
    EXPECT_FALSE(schedule.UntilDue(t0 + milliseconds(900)));
}

TEST(TypingCheckSchedule, OnlyTheAnswerAboutTheTextAsItStandsIsShown) {
    TypingCheckSchedule schedule;
    const Clock::time_point t0{};
    schedule.Edited(t0);
    // Dereferencing is valid only because the full 500 ms have passed; Due would otherwise be
    // empty.
    const std::uint64_t first = *schedule.Due(t0 + milliseconds(500));
    schedule.Edited(t0 + milliseconds(600));
    EXPECT_FALSE(schedule.MarksHold());
    EXPECT_FALSE(schedule.Arrived(first, "old").shows) << "an edit came after the text was copied";
    const std::uint64_t second = *schedule.Due(t0 + milliseconds(1100));
    // shows means the answer is about the current text, tells that its first problem differs from
    // the one last told.
    const TypingCheckSchedule::Answer answer = schedule.Arrived(second, "problem");
    EXPECT_TRUE(answer.shows);
    EXPECT_TRUE(answer.tells);
    EXPECT_TRUE(schedule.MarksHold());

    // A new work: whatever was under way is about a text that is gone.
    schedule.Edited(t0 + milliseconds(1200));
    const std::uint64_t third = *schedule.Due(t0 + milliseconds(1700));
    // No edit follows the third check here, so it is Replaced itself that makes its answer stale.
    schedule.Replaced();
    EXPECT_FALSE(schedule.Arrived(third, "problem").shows);
    EXPECT_FALSE(schedule.Due(t0 + milliseconds(5000)));
    EXPECT_TRUE(schedule.MarksHold()) << "no marks are left to mislead";
}

TEST(TypingCheckSchedule, TheStatusBarHearsOnlyOfAChangeInTheFirstProblem) {
    TypingCheckSchedule schedule;
    Clock::time_point t{};
    // Moves the time on by 500 ms after each edit, so every call finds its own check due.
    const auto check = [&](const std::string& first) {
        schedule.Edited(t);
        t += milliseconds(500);
        return schedule.Arrived(*schedule.Due(t), first).tells;
    };
    EXPECT_FALSE(check("")) << "a sound script at first has nothing to take back";
    EXPECT_TRUE(check("a"));
    EXPECT_FALSE(check("a"));
    EXPECT_TRUE(check("b"));
    EXPECT_TRUE(check(""));
    schedule.Replaced();
    EXPECT_TRUE(check("b")) << "a new work's problem is news";
}

// The worker's check, held until the test lets it go, so that the test
// knows which text is being checked while it hands in others.
struct HeldCheck {
    // Guards the fields below, which the worker's thread and the test both use.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> checked;
    std::vector<std::uint64_t> answered;
    // Stays true once set, so checks begun after the release run straight through.
    bool released = false;
    int finished = 0;  // checks that have returned

    // Runs on the worker's thread. The text is noted before the wait, which lets the test see that
    // the check has begun, and waiting gives up the mutex so that Release can take it.
    TypedProblems Check(const std::string& text) {
        std::unique_lock<std::mutex> lock(mutex);
        checked.push_back(text);
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        ++finished;
        TypedProblems problems;
        problems.first = text;
        return problems;
    }
    void Done(std::uint64_t version, const TypedProblems& problems) {
        std::lock_guard<std::mutex> lock(mutex);
        answered.push_back(version);
        // Ties the answer to its version: the tests submit version n with the text "vn".
        EXPECT_EQ(problems.first, "v" + std::to_string(version));
        changed.notify_all();
    }
    template <class Condition>
    bool WaitFor(Condition condition) {
        // Returns the condition's value after at most ten seconds, so a worker that never answers
        // fails the test instead of hanging here.
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), condition);
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST(TypingCheckWorker, ANewerTextTakesThePlaceOfOlderOnesAndTheirAnswers) {
    HeldCheck held;
    // Declared after held, so it is destroyed first, while the state its callbacks use still
    // exists.
    TypingCheckWorker worker([&](const std::string& text) { return held.Check(text); },
                             [&](std::uint64_t version, TypedProblems problems) { held.Done(version, problems); });
    worker.Submit(1, "v1");
    // Without this wait, v2 could replace v1 before the worker had taken it up.
    ASSERT_TRUE(held.WaitFor([&] { return held.checked.size() == 1; })) << "the first text was not taken up";
    worker.Submit(2, "v2");
    worker.Submit(3, "v3");
    held.Release();
    ASSERT_TRUE(held.WaitFor([&] { return !held.answered.empty(); })) << "no answer came";
    std::lock_guard<std::mutex> lock(held.mutex);
    EXPECT_EQ(held.checked, (std::vector<std::string>{"v1", "v3"})) << "v2 was replaced before it was checked";
    EXPECT_EQ(held.answered, (std::vector<std::uint64_t>{3})) << "v1's answer came after v3 was handed in";
}

// The editor closes while a long compile is under way: the close waits for
// it, and its answer, about an editor that is going, is not handed back.
TEST(TypingCheckWorker, StoppingWaitsForTheCheckUnderWayAndHandsBackNothing) {
    HeldCheck held;
    // Lives outside the block because it must still be running while the worker's destructor waits
    // for the check.
    std::thread releaser;
    {
        TypingCheckWorker worker([&](const std::string& text) { return held.Check(text); },
                                 [&](std::uint64_t version, TypedProblems problems) { held.Done(version, problems); });
        worker.Submit(1, "v1");
        ASSERT_TRUE(held.WaitFor([&] { return held.checked.size() == 1; }));
        // The check ends a while after the worker has been told to stop:
        // the pause is what puts the stop inside the check.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(milliseconds(200));
            held.Release();
        });
    }
    {
        std::lock_guard<std::mutex> lock(held.mutex);
        // Leaving the block has run the worker's destructor, so the count must already be 1 here.
        EXPECT_EQ(held.finished, 1) << "the worker was gone before its check ended";
        EXPECT_TRUE(held.answered.empty());
    }
    // Destroying a thread that is still joinable would end the program.
    releaser.join();
}

}  // namespace
