// Tambrel makes a data set: it simulates a cross, or translates a file from one format to another.

#include "dataset/options.h"
#include "dataset/outputs.h"
#include "dataset/simulation.h"
#include "dataset/translation.h"
#include "frame/run.h"

namespace vintara {
namespace {

void road(Run& run) {
    ParamRecord& params = run.params;
    Outputs outputs{run};
    if (params.iinfile.empty()) {
        simulate(params, outputs);
    } else {
        translate(params, outputs);
    }
    close_outputs(outputs);

    // These are asked for anew in every run.
    params.interactive = params.reps = params.gout = 0;
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::tambrel, vintara::road, argc, argv);
}
