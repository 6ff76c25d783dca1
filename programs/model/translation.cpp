#include "model/translation.h"

#include "base/input_file.h"
#include "frame/file_type.h"
#include "frame/study.h"
#include "model/hand_written_file.h"

namespace vintara {

QtlModel translate_model(const ParamRecord& params, GeneticMap& map) {
    const std::string& path = params.qtlin;
    switch (detect_file_type(path)) {
        case FileType::hand_written_qtls: return read_hand_written_qtls(map, path);
        case FileType::model:
        case FileType::estimation_results:
        case FileType::multiple_interval_results: {
            QtlModel model = load_qtl_model(params, path);
            require_qtls_on_map(model, build_marker_list(map), path);
            return model;
        }
        default:
            open_input(path);  // a file that cannot be read is refused for that reason
            refuse(path,
                   "its -filetype is none of qtls.inp, Drovik.out, Sardeen.out and Ombrisk.out");
    }
}

}  // namespace vintara
