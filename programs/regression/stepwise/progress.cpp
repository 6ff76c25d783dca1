/*
 * Writes the console messages of a selection and turns a spinner as models are fitted. The method
 * is read from the parameters at each call, so a change of srM shows in later messages, and the
 * parameters must outlive this object.
 */
#include "regression/stepwise/progress.h"

#include "base/console.h"
#include "genetics/stepwise_file.h"

namespace vintara {
namespace {

const char* blanks_after_step(int method) {
    if (method == stepwise_method::backward) return "   ";
    return method == stepwise_method::forward_backward ? "     " : "    ";
}

}  // namespace

const char* stepwise_method_name(int method) {
    if (method == stepwise_method::backward) return "Backward";
    return method == stepwise_method::forward_backward ? "FB" : "Forward";
}

void StepwiseProgress::start_trait(int trait) {
    show_progress(params_, "\n\t%s Stepwise regression analysis for trait %d",
                  stepwise_method_name(params_.srM), trait);
}

// The spinner restarts with each step, as its line is new.
void StepwiseProgress::start_step(int step) {
    show_progress(params_, "\nStep %d%s", step, blanks_after_step(params_.srM));
    spinner_ = 0;
}

void StepwiseProgress::start_recheck() {
    show_progress(params_, "\nRechecking all variables previously entered   ");
    spinner_ = 0;
}

// Without progress output the spinner must stay still too, since advancing it would write to the
// console.
void StepwiseProgress::model_fitted() {
    if (shows_progress(params_)) spinner_ = advance_spinner(spinner_);
}

void StepwiseProgress::too_many_parameters() {
    show_progress(params_, "\n\n\tToo many parameters in the model...Now exiting\n\n");
}

}  // namespace vintara
