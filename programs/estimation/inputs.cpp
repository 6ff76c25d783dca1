#include "estimation/inputs.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/notice.h"
#include "base/path.h"
#include "frame/parameter_check.h"
#include "frame/run.h"
#include "genetics/data_set_file.h"
#include "genetics/map_file.h"
#include "genetics/model_file.h"

namespace vintara {
namespace {

void read_traits(InputFile& data_set, ParamRecord& params, GeneticMap& map) {
    try {
        const DataSetSize size = read_sample_size_and_traits(data_set);
        params.nn = size.nn;
        params.traits = size.traits;
    } catch (const Failure&) {
        return;  // the estimates need nothing of the data themselves
    }
    map.trait_names = read_trait_names(data_set, params.traits);
}

// The estimates need only the spread of each trait. What is wrong with the data the analyses that
// use them tell.
Individuals read_trait_values(const std::string& data_set, const GeneticMap& map) {
    const NoticesSetAside told_by_the_analyses;
    Individuals individuals;
    try {
        InputFile file = open_input(data_set);
        const DataSetSize size = read_sample_size_and_traits(file);
        GeneticMap scratch = map;
        individuals = read_data_set(file, size, scratch);
    } catch (const Failure&) {
        // then there are no spreads to check
    }
    return individuals;
}

std::pair<int, int> key_of_node(const emnode& node) {
    return {node.trait, node.chrom};
}

// A node for each chromosome's rows.
std::vector<emnode> split_into_emnodes(std::vector<ResultRow> rows, int trait,
                                       const CrossType& cross) {
    std::vector<emnode> nodes;
    for (ResultRow& row : rows) {
        if (nodes.empty() || nodes.back().chrom != row.site.chrom) {
            nodes.push_back({trait, row.site.chrom, has_dominance(cross)});
        }
        nodes.back().rows.push_back(std::move(row));
    }
    return nodes;
}

// Without a finished section of the model a trait gets no estimates, which must not pass for no
// QTL. Whether it told of such a trait.
bool check_traits_without_curve(const InputFile& file, const std::vector<Section>& sections,
                                const ParamRecord& params) {
    std::set<int> with_curve;
    for (const Section& section : sections) {
        if (section.is_finished && section.head.model == params.Model) {
            with_curve.insert(section.head.trait);
        }
    }
    std::set<int> noted;
    for (const Section& section : sections) {
        const SectionHead& head = section.head;
        if (head.trait < 1 || head.trait > params.traits || with_curve.contains(head.trait)) {
            continue;
        }
        if (head.model == params.Model) {
            refuse(file.name, "breaks off in the section of trait %d", head.trait);
        }
        if (!noted.insert(head.trait).second) continue;
        note_trouble("traits that get no QTL, as their sections are all of another model",
                     formatted("trait %d has model %d in %s, not %d", head.trait, head.model,
                               file.name.c_str(), params.Model));
    }
    return !noted.empty();
}

std::string holds_no_scan(const InputFile& file, const ParamRecord& params) {
    const std::string traits =
        params.traits == 1 ? "trait 1" : formatted("traits 1 to %d", params.traits);
    return formatted("%s holds no scan of %s under model %d", file.name.c_str(), traits.c_str(),
                     params.Model);
}

// The curve of a trait on one chromosome, as one section holds it.
struct Curve {
    emnode node;
    const Section* section = nullptr;
};

// A section's own cross says what its columns hold; that of the data set serves where it has none.
// Of each trait and chromosome the latest curve is taken, so that a scan that is run again
// replaces the earlier one, and scans of other chromosomes, as a job each, add to one another.
void read_emnodes(InputFile& file, const ParamRecord& params,
                  const std::optional<CrossType>& data_set_cross, Inputs& inputs) {
    const std::vector<Section> sections = list_sections(file);
    const bool has_told = check_traits_without_curve(file, sections, params);

    std::vector<Curve> curves;
    for (const Section& section : sections) {
        const SectionHead& head = section.head;
        if (!section.is_finished || head.model != params.Model) continue;
        if (head.trait < 1 || head.trait > params.traits) {
            log_text(params,
                     formatted("\n%s: the section of trait %d is passed over, as the traits "
                               "are 1 to %d\n",
                               file.name.c_str(), head.trait, params.traits));
            continue;
        }
        file.position = section.table;
        const std::optional<CrossType>& cross = head.cross ? head.cross : data_set_cross;
        if (!cross) refuse(location(file), "neither this section nor the data set names the cross");
        for (emnode& node : split_into_emnodes(read_result_rows(file), head.trait, *cross)) {
            curves.push_back({std::move(node), &section});
        }
    }

    const auto key_of = [](const Curve& curve) { return key_of_node(curve.node); };
    const auto place_of = [&](const Curve& curve) { return place_in(file, *curve.section); };
    const Section* last_used = nullptr;
    for (const Curve* curve : take_latest(curves, key_of, place_of)) {
        inputs.nodes.push_back(curve->node);
        if (curve->section != last_used) inputs.scans.push_back(curve->section->head);
        last_used = curve->section;
    }
    std::ranges::stable_sort(inputs.nodes, {}, key_of_node);
    if (inputs.scans.empty() && !has_told) inputs.no_scan = holds_no_scan(file, params);
}

}  // namespace

std::vector<ResultRow> scan_of_trait(const Inputs& inputs, int trait) {
    std::vector<ResultRow> rows;
    for (const emnode& node : inputs.nodes) {
        if (node.trait == trait) rows.insert(rows.end(), node.rows.begin(), node.rows.end());
    }
    return rows;
}

Inputs read_inputs(ParamRecord& params) {
    std::optional<InputFile> data_set = try_open_input(params.ifile);
    const std::optional<CrossType> cross = data_set ? read_cross_type(*data_set) : std::nullopt;
    if (cross) set_cross(params, *cross);

    Inputs inputs{read_genetic_map(params.map)};
    validate_parameters(params, &inputs.map);
    if (data_set) {
        read_traits(*data_set, params, inputs.map);
        inputs.individuals = read_trait_values(params.ifile, inputs.map);
    }
    if (params.traits > max_model_traits) {
        refuse(params.ifile, "%d traits are more than a model can hold", params.traits);
    }
    set_trait_count(inputs.map, params.traits);

    if (params.emfile.empty()) return inputs;
    if (std::optional<InputFile> results = open_input_if_present(params.emfile)) {
        read_emnodes(*results, params, cross, inputs);
    } else {
        inputs.no_scan = file_exists(params.emfile) ? params.emfile + " cannot be read"
                                                    : "there is no " + params.emfile;
    }
    return inputs;
}

}  // namespace vintara
