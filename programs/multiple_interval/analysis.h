// The analysis of one trait: the seven steps that the work code chooses, and what each reports.
#pragma once

#include "base/output_file.h"
#include "frame/study.h"
#include "multiple_interval/inputs.h"
#include "multiple_interval/work_code.h"

namespace vintara {

struct MimFiles {
    OutputFile model;
    OutputFile results;
    OutputFile log;
};

// Moves the individuals that lack the trait to the end of the study. When the work code asks for
// residuals, they replace the trait's values there.
void analyse_trait(ParamRecord params, const TraitStart& start, Study& study, MimFiles& files);

}  // namespace vintara
