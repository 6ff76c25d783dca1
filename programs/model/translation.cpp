/*
 * Turns the input file into a model by the kind its header declares. Hand-written files go to
 * their own reader, the result files of the programs to a common loader, and any other kind is
 * refused with a message that tells a missing header from an unsuitable one.
 */
#include "model/translation.h"

#include "base/input_file.h"
#include "frame/file_type.h"
#include "frame/study.h"
#include "model/hand_written_file.h"

namespace vintara {

QtlModel translate_model(const ParamRecord& params, GeneticMap& map) {
    InputFile file = open_input(params.qtlin);
    require_nonblank_text(file);
    switch (detect_file_type(file)) {
        // The reader has already placed these loci on the map, so they need no settling as the
        // models below do.
        case FileType::hand_written_qtls: return read_hand_written_qtls(map, file);
        case FileType::model:
        case FileType::estimation_results:
        case FileType::multiple_interval_results: {
            QtlModel model = load_qtl_model(params, file);
            settle_qtl_positions(model.qtls, build_marker_list(map), file.name);
            return model;
        }
        case FileType::unknown:
            // A hand-written file that lacks its header line, most likely.
            if (file.text.find("-filetype") == std::string::npos) {
                refuse(file.name,
                       "has no -filetype line: a hand-written QTL file needs a line such as "
                       "\"# -filetype qtls.inp\" before its data");
            }
            // A header that is present but names an unknown kind gets the general message.
            [[fallthrough]];
        default:
            refuse(file.name,
                   "its -filetype is none of qtls.inp, Drovik.out, Sardeen.out and Ombrisk.out");
    }
}

}  // namespace vintara
