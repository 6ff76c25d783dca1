// The QTL file that a user writes by hand. A locus is its chromosome, position, additive effect and
// dominance effect. Words outside the two blocks are comments.
//
//     # -filetype qtls.inp
//     -Units cM
//     -names yes
//     -start qtls 1
//     height 2
//       1  25.0  0.75  0.0
//       3  40.5  0.50  0.1
//     -stop
//     -interactions
//     -trait height
//       1  2  AA  0.3
//     -stop
//     -end
#pragma once

#include "base/input_file.h"
#include "genetics/qtl_model.h"

namespace vintara {

// The map gets the number of traits, and their names when the file gives them.
QtlModel read_hand_written_qtls(GeneticMap& map, InputFile& file);

}  // namespace vintara
