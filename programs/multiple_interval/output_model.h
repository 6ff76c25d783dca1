// The model file that Ombrisk writes: an opening, a block for each analysed trait, and a closing.
// Every program that reads models can read it.
#pragma once

#include <string>

#include "base/output_file.h"
#include "multiple_interval/model.h"

namespace vintara {

// `traits` is the number that the data set has.
void write_mim_model_opening(int traits, OutputFile& file);

// The QTL are numbered anew, from 1.
void write_mim_model_block(const MimModel& model, int trait, const std::string& trait_name,
                           OutputFile& file);

void write_mim_model_closing(OutputFile& file);

}  // namespace vintara
