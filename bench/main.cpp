// Times whole runs of the programs and prints each figure beside its target. Start it through
// scripts/bench.sh, which gives it an empty folder and the programs on the path.
#include <algorithm>

#include "base/failure.h"
#include "base/output_file.h"
#include "base/text.h"
#include "measure.h"
#include "workload.h"

namespace vintara::bench {
namespace {

// Dynamic initialisation measures this once, before main begins, so the figures in u all divide by
// the same value.
const double unit = measure_unit();

// No run may profit from an earlier one, nor resume it.
const std::string fresh_start = "rm -f vintara.rc vintara.em* vintara.lr vintara.mim";
// A preparation runs before the clock starts, so this scan adds nothing to the figure. The shell
// returns the status of its last command, so a failing Emtoran here ends the benchmark.
const std::string after_a_scan = fresh_start + "; Emtoran -A -V -d 1";

// `work` must count the very items that the title names, since the targets are in u for one such
// item.
struct Row {
    const char* title;
    const char* command;
    std::string preparation;
    double work;  // what the time is divided by
    double b1_target;
    double f2_target;  // 0 for a run that is not timed in the F2
};

// A figure equal to its target still passes.
void report(const Workload& workload, const char* title, double figure, double target,
            const char* in) {
    print("%-4s %-60s %9.3g %9.4g %-3s %s\n", workload.cross.c_str(), title, figure, target, in,
          figure <= target ? "" : "SHORT");
    // Shows each row at once, while the next run may still take long.
    flush_file(console());
}

// Every cross but "B1" takes the second target, so "SF2" does too.
double target_for(const Workload& workload, double b1_target, double f2_target) {
    return workload.cross == "B1" ? b1_target : f2_target;
}

void time_programs(const Workload& workload) {
    // With the defaults this is 500 individuals x 1,000 positions = 500,000; the genotypes below
    // are 500 x 210 = 105,000.
    const double sites = workload.individuals * workload.positions();
    const double genotypes = workload.individuals * workload.total_markers();
    // Repetitions and steps are multiplied into the work, so a target stays the same when they
    // change with it. The last row counts as many steps as there are markers, 210 by default.
    const Row rows[] = {
        {"Emtoran model 3, per individual x position", "Emtoran -d 1", fresh_start, sites, 25, 80},
        {"Emtoran model 6, per individual x position", "Emtoran -d 1 -M 6 -n 5",
         fresh_start + "; Wirrel -A -V -M 0 -u 5", sites, 35, 130},
        {"Emtoran -r 100, per individual x position x repetition", "Emtoran -d 1 -r 100",
         after_a_scan, sites * 100, 12, 32},
        {"Pelloran 3 traits, per individual x position", "Pelloran -d 1 -t 4 -I 1", fresh_start,
         sites, 80, 200},
        {"Ombrisk -S 4, per individual x position", "Ombrisk -d 1 -S 4", fresh_start, sites, 500,
         1200},
        {"Kolvane -r 1000, per individual x marker x repetition", "Kolvane -r 1000", fresh_start,
         genotypes * 1000, 0.5, 0.5},
        {"Wirrel -M 0, per individual x marker x step", "Wirrel -M 0 -u 100 -o steps.sr",
         fresh_start, genotypes * 100, 3, 3},
        {"Wirrel -M 1, per individual x marker x step", "Wirrel -M 1 -u 1000 -o steps.sr",
         fresh_start, genotypes * workload.total_markers(), 3, 0},
    };
    double megabytes = 0.0;
    for (const Row& row : rows) {
        const double target = target_for(workload, row.b1_target, row.f2_target);
        // Skipped before anything runs, so such a row costs no time and has no part in the peak
        // memory either.
        if (target == 0.0) continue;
        const Cost cost = best_run(row.command, row.preparation);
        // If u is 5 ns, a run of 0.05 s takes 1e7 u; over 500,000 sites that is 20 u each, within
        // a B1 target of 25.
        report(workload, row.title, cost.seconds / unit / row.work, target, "u");
        megabytes = std::max(megabytes, cost.megabytes);
    }
    report(workload, "Peak memory of these runs", megabytes, 32, "MB");
}

void time_simulation(const Workload& workload) {
    // The result goes to large.cro, which leaves vintara.cro as it was for time_missing_genotypes.
    const std::string command = "Tambrel -n 5000 -o large.cro -c " + workload.cross;
    report(workload, "Tambrel -n 5000, per individual x marker",
           best_run(command, fresh_start).seconds / unit / (5000 * workload.total_markers()), 20,
           "u");
}

// The complete data must be timed first, as blank_genotypes overwrites vintara.cro. The data set
// stays blanked afterwards, until the next simulate. The figure is a ratio of two times, so u
// cancels out of it.
void time_missing_genotypes(const Workload& workload) {
    const double complete = best_run("Emtoran -d 1", fresh_start).seconds;
    blank_genotypes(0.2);
    report(workload, "Emtoran, 20% of the genotypes missing, against none",
           best_run("Emtoran -d 1", fresh_start).seconds / complete, 2, "x");
}

void time_large_study(const std::string& cross) {
    // 20 chromosomes of 100 markers give 2,000 markers and 20 x 99 x 5 = 9,900 positions, so the
    // work below is 2 x 5,000 x 9,900 = 99 million.
    const Workload workload{cross, 5000, 20, 100};
    simulate(workload);
    const Cost cost = best_run("Emtoran -d 1 -r 2", after_a_scan);
    report(workload, "Emtoran -r 2, 5,000 x 2,000 markers, per individual x ...",
           cost.seconds / unit / (2 * workload.individuals * workload.positions()),
           target_for(workload, 24, 64), "u");
    report(workload, "Peak memory of that run", cost.megabytes, 256, "MB");
}

void time_large_model() {
    // One QTL on each of 19 chromosomes; write_model needs at least as many chromosomes as QTL.
    const Workload workload{"SF2", 500, 19, 11, 10, 19};
    simulate(workload);
    const Cost cost = best_run("Ombrisk -E vintara.qtl -I sMPrtsec", fresh_start);
    // This target is for the whole run, not for an item of work: at 5 ns for u, 5e8 u are 2.5 s.
    report(workload, "Ombrisk, refitting 19 QTL", cost.seconds / unit, 5e8, "u");
}

void time_default_search() {
    const Workload workload{"SF2", 300, 10, 11, 15, 8, 0.5, 0.1, 1.0};
    simulate(workload);
    // positions() counts steps of 1 cM, and this command passes no -d. Here 10 x 10 x 15 = 1,500
    // becomes 750.
    const double positions = workload.positions() / 2;  // at the default walking speed
    // The name is added to the file list of the rm command, which works only while fresh_start
    // ends in that list.
    const Cost cost = best_run("Ombrisk", fresh_start + " vintara.log");
    report(workload, "Ombrisk, default search of 8 QTL, per individual x position",
           cost.seconds / unit / (workload.individuals * positions), 5000, "u");
}

void run_benchmark() {
    print("u, the time of one std::exp, is %.2f ns here.\n\n", unit * 1e9);
    print("%-65s %9s %9s\n", "", "measured", "target");
    for (const char* cross : {"B1", "SF2"}) {
        // simulate comes first, as the timed programs use its files. time_missing_genotypes and
        // time_large_study change those files, so they follow the runs that need them whole.
        const Workload workload{cross};
        simulate(workload);
        time_programs(workload);
        time_simulation(workload);
        time_missing_genotypes(workload);
        time_large_study(cross);
    }
    time_large_model();
    time_default_search();
}

}  // namespace
}  // namespace vintara::bench

int main() {
    // A failed preparation or timed run arrives here as a Failure from run_shell; the remaining
    // rows are then not timed.
    try {
        vintara::bench::run_benchmark();
    } catch (const vintara::Failure& failure) {
        vintara::print("%s\n", failure.what());
        return 1;
    }
}
