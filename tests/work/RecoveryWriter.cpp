// Stands in for a program that keeps its work: takes the recovery file
// over as a start does, then saves one generation of work after another,
// of varying size, until it is killed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "GuideRebuild.h"
#include "RecoveryFile.h"
#include "SimulatedUser.h"
#include "WorkLoading.h"
#include "WorkSession.h"

namespace {

// A work too large to be written whole at every save, as a window keeps
// it: written whole once, then one generation of script after another goes
// into its addendum, with a step recorded now and then.
[[noreturn]] void SaveAsTyped(RecoveryFile& file, long generation) {
    WorkSession session([](const std::string&) { return true; }, "");
    session.KeepRecoveryIn(&file);
    session.StartNew();
    session.Changed(true);
    GuideState guide;
    for (int i = 0; i < 40000; ++i) guide.RecordStep(-1, StepType::index, 0, 0);
    const std::string filler = "; 作業のつづき 😀 𠮷\r\n";
    std::string rest;
    for (int n = 0; n < 2000; ++n) rest += filler;
    for (long saved = 0;; ++saved) {
        if (saved % 16 == 15) guide.RecordStep(-1, StepType::index, 0, 0);
        if (!session.SaveRecovery(guide, "generation " + std::to_string(++generation) + "\r\n" + rest).empty())
            std::exit(4);
        if (saved == 1) {
            std::fputc('.', stdout);
            std::fflush(stdout);
        }
    }
}

}  // namespace

// Arguments: the recovery folder, a seed, and "typed" for a large work
// saved as the window saves it.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    std::string bytes;
    bool found = false;
    auto file = RecoveryFile::Open(argv[1], true, bytes, found);
    long generation = 0;
    if (found) {
        const LoadedWork loaded = LoadWork(bytes);
        if (loaded.fault != WorkFault::None) return 3;
        generation = std::stol(loaded.work.script.substr(loaded.work.script.find(' ') + 1));
    }
    if (argc == 4) SaveAsTyped(*file, generation);
    std::mt19937 random(static_cast<unsigned>(std::stoul(argv[2])));
    SimulatedUser user;
    for (StepType type : {StepType::index, StepType::template_, StepType::index}) user.Visit({type});
    while (user.State().HistorySize() < 150) {
        const auto choices = user.Choices();
        for (const PageVisit& page : choices[random() % choices.size()]) user.Visit(page);
    }
    const std::vector<CHistory> steps = StepsOf(user.State());
    // The works are made beforehand, so that the time between the saves
    // goes into writing, where a kill is to land.
    const std::string filler = "; 作業のつづき 😀 𠮷\r\n";
    std::vector<std::string> encoded;
    for (int i = 0; i < 8; ++i) {
        Work work;
        work.steps.assign(steps.begin(), steps.begin() + std::ptrdiff_t(random() % steps.size()));
        work.script = "generation " + std::to_string(++generation) + "\r\n";
        for (std::size_t n = random() % 20000; n > 0; --n) work.script += filler;
        encoded.push_back(EncodeWork(work));
    }
    // The last one is saved again and again, as after every further change.
    for (std::size_t i = 0;; i = std::min(i + 1, encoded.size() - 1)) {
        if (file->Write(encoded[i]) != 0) return 4;
        if (i == 0) {
            // Tells the test that saving is under way.
            std::fputc('.', stdout);
            std::fflush(stdout);
        }
    }
}
