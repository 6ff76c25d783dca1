// What the steps of an analysis write into the results file.
#pragma once

#include "base/output_file.h"
#include "multiple_interval/drop_tests.h"
#include "multiple_interval/estimates.h"
#include "multiple_interval/qtl_search.h"

namespace vintara {

void write_model_summary(const MimModel& model, const char* title, const MimWork& work,
                         OutputFile& file);

// A position whose fit failed gets the ratio failed_ratio.
void write_profile(const Profile& profile, const MimWork& work, OutputFile& file);

// The model must still have the terms that were tested.
void write_drop_table(const MimModel& model, const DropTable& table, OutputFile& file);

void write_breeding_values(const BreedingValues& values, const Sample& sample, OutputFile& file);

}  // namespace vintara
