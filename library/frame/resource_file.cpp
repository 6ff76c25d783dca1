/*
 * Reads a run's parameters from a text file of key lines and writes them back in the same form.
 * Two tables tie the keys to members of ParamRecord, and both directions go through them, so a row
 * added there is read and, unless it is marked never, written too. On reading, the entry that
 * matches a line decides how its value goes into the record; the text is then compared with what
 * the record holds, so the storing has to come first. On writing, the tables are walked in their
 * own order, numbers ahead of names, and that order is also the order in which the next run
 * applies the lines.
 */
#include "frame/resource_file.h"

#include <optional>
#include <span>

#include "base/clock.h"
#include "base/input_file.h"
#include "base/output_file.h"
#include "frame/setting.h"

namespace vintara {
namespace {

// Decides in write_keys whether a key gets a line. A key marked never is still read when a file
// has it, but it is gone once the file is rewritten.
enum Written {
    always,
    when_set,  // a number above 0, a text that is not empty
    never,
};

// One row serves both directions. A row that leaves out its comment has a null pointer there, and
// write_keys skips such rows as never before it formats the comment; a row that is to be written
// therefore needs one.
struct ResourceKey {
    std::string_view lead;           // the key, and the blanks that the file has after it
    std::optional<Setting> setting;  // none for the cross code
    Written written;
    const char* comment;
};

// clang-format off
const ResourceKey number_keys[] = {
    {"-chrom        ", &ParamRecord::chrom, when_set, "(Number of chromosomes: Ostel)"},
    {"-wchrom        ", &ParamRecord::wchrom, when_set, "(Chromosome to analyze)"},
    {"-mark         ", &ParamRecord::mark, when_set, "(Average number of markers per chromosome: Ostel)"},
    {"-vmark        ", &ParamRecord::vmark, when_set, "(Standard Deviation in the number of markers/chromosome: Ostel)"},
    {"-dist         ", &ParamRecord::dist, when_set, "(Average intermarker distance, in cM: Ostel)"},
    {"-vdist        ", &ParamRecord::vdist, when_set, "(Standard Deviation of intermarker distance: Ostel)"},
    {"-tail         ", &ParamRecord::tail, when_set, "(Average amount of telomeric DNA in cM: Ostel)"},
    {"-qnum         ", &ParamRecord::qnum, when_set, "(Average number of QTLs per trait: Drovik)"},
    {"-dom          ", &ParamRecord::dom, when_set, "(type of dominance: Drovik)"},
    {"-beta         ", &ParamRecord::beta, when_set, "(Value of additive beta: Drovik)"},
    {"-beta1        ", &ParamRecord::beta1, when_set, "(Value of dominance beta1: Drovik)"},
    {"-beta2        ", &ParamRecord::beta2, when_set, "(Value of dominance beta2: Drovik)"},
    {"-traits       ", &ParamRecord::traits, when_set, "(Number of quantitative traits: Drovik)"},
    {"-whichtrait   ", &ParamRecord::whichtrait, when_set, "(The trait to be analyzed: Emtoran)"},
    {"-reps         ", &ParamRecord::reps, when_set, "(Number of replications in simulation: Tambrel)"},
    {"-Herit        ", &ParamRecord::Herit, when_set, "(Heritability: Tambrel)"},
    {"-Environ      ", &ParamRecord::Environ, when_set, "(Environmental Variance: Tambrel)"},
    {"-cross        ", std::nullopt, when_set, "(Type of cross: Tambrel)"},
    {"-nn           ", &ParamRecord::nn, when_set, "(Sample size: Tambrel)"},
    {"-Model        ", &ParamRecord::Model, when_set, "(Model for analysis: Emtoran)"},
    {"-walk         ", &ParamRecord::walk, when_set, "(Walking speed along chromosomes, in cM: Emtoran)"},
    {"-window       ", &ParamRecord::window, when_set, "(Window width, in cM: Emtoran)"},
    {"-nbp         ", &ParamRecord::nbp, when_set, "(Number of background parameters: Emtoran)"},
    {"-mapfunc      ", &ParamRecord::mapfunc, when_set, "(Map Function)"},
    {"-gout         ", &ParamRecord::gout, when_set, "(Output flag: Ostel)"},
    {"-Rmode        ", &ParamRecord::Rmode, always, "(Simulation Mode: Ostel)"},
    {"-lodflag      ", &ParamRecord::lodflag, always, "(1 => LOD scores in Glimmet, Sardeen)"},
    {"-srF          ", &ParamRecord::srF, always, "(p(Fin): Wirrel)"},
    {"-srB          ", &ParamRecord::srB, always, "(p(Fout): Wirrel)"},
    {"-srM          ", &ParamRecord::srM, always, "(Regression type: Wirrel)"},
    {"-srupper      ", &ParamRecord::srupper, always, "(Maximun number of steps in stepwise regression: Wirrel)"},
    {"-size         ", &ParamRecord::size, always, "(Size, or alpha)"},
    {"-siglevel     ", &ParamRecord::siglevel, always, "(Size, or alpha)"},
    {"-LRmax        ", &ParamRecord::LRmax, always, "Maximum LR or LOD score"},
    {"-maxqtl       ", &ParamRecord::maxqtl, always, "(Maximum QTL to fit in Ombrisk)"},
    {"-maxepis      ", &ParamRecord::maxepis, always, "(Maximum Epistatic effect to fit in Ombrisk)"},
    {"-lodmim       ", &ParamRecord::lodmim, always, "(LOD for adding/dropping parameters in Ombrisk)"},
    {"-ic           ", &ParamRecord::ic, always, "(Code for IC criterion in Ombrisk)"},
    {"-phasemim     ", &ParamRecord::phasemim, always, "(Phase of analysis Ombrisk)"},
    {"-seed", &ParamRecord::seed, never},
    {"-Verbosity", &ParamRecord::Verbosity, never},
    {"-rwd", &ParamRecord::rwd, never},
};

// These rows are written after the numbers, so in a rewritten file -Thecross is applied after
// -cross, and the file names after -stem. Moving a row changes which line has the last word.
const ResourceKey text_keys[] = {
    {"-workdir ", &ParamRecord::workdir, when_set, "(The working directory)"},
    {"-stem      ", &ParamRecord::stem, when_set, "(Stem for filenames)"},
    {"-Thecross  ", &ParamRecord::Thecross, when_set, "(Type of cross)"},
    {"-error     ", &ParamRecord::error, when_set, "(Log and error file: All)"},
    {"-map       ", &ParamRecord::map, when_set, "(Ostel ouput file, linkage map)"},
    {"-mapin     ", &ParamRecord::mapin, when_set, "(Ostel input file)"},
    {"-qtl       ", &ParamRecord::qtl, when_set, "(Drovik output file)"},
    {"-qtlin     ", &ParamRecord::qtlin, when_set, "(Drovik input file)"},
    {"-ifile     ", &ParamRecord::ifile, when_set, "(Tambrel output file, individual data file)"},
    {"-iinfile   ", &ParamRecord::iinfile, when_set, "(Tambrel input file, individual data file)"},
    {"-lrfile    ", &ParamRecord::lrfile, when_set, "(Results of Linear Regression analysis)"},
    {"-srfile    ", &ParamRecord::srfile, when_set, "(Results of Stepwise Regression analysis)"},
    {"-sulvey     ", &ParamRecord::sulvey, when_set, "(Results of Sulvey)"},
    {"-emfile     ", &ParamRecord::emfile, when_set, "(Results of (Composite) Interval Mapping Analysis)"},
    {"-mimfile   ", &ParamRecord::mimfile, when_set, "(Results of Multiple Interval Mapping Analysis)"},
    {"-mqtfile   ", &ParamRecord::mqtfile, when_set, "(Multiple Interval Mapping Analysis Model)"},
    {"-bayesfile ", &ParamRecord::bayesfile, when_set, "(Results of Bayesian Analysis)"},
};
// clang-format on

std::string_view key_of(const ResourceKey& entry) {
    // The key ends at the first blank. A lead without one, such as "-seed", makes find return
    // npos, and substr then takes the whole text.
    return entry.lead.substr(0, entry.lead.find(' '));
}

// The longest key with which the line begins, so that "-mapfunc" is not taken for "-map".
const ResourceKey* find_key(std::string_view line) {
    // Stays null when no key fits, as for a blank line or one that begins with "#"; the caller
    // skips those lines.
    const ResourceKey* found = nullptr;
    for (const auto keys : {std::span<const ResourceKey>(number_keys), {text_keys}}) {
        for (const ResourceKey& entry : keys) {
            const bool is_longer = !found || key_of(entry).size() > key_of(*found).size();
            // Only a strictly longer key replaces the one found. For a line "-beta1 0.5", "-beta"
            // is found first with 5 characters and "-beta1" then replaces it with 6; for "-mapfunc
            // 1", "-mapfunc" is found first and the shorter "-map" of the second table cannot
            // replace it. The key has to stand at the very start of the line.
            if (is_longer && line.starts_with(key_of(entry))) found = &entry;
        }
    }
    return found;
}

// The run uses the values of all keys but these two.
void take_given_value(const InputFile& file, const ParamRecord& params, const ResourceKey& entry,
                      std::string_view value) {
    const std::string_view key = key_of(entry);
    if (key == "-rwd" || key == "-phasemim") return;
    // The cross code has no member pointer that the registry of given settings could hold, so only
    // a misreading of it is noted, with the code that apply_key has just stored. A value "3"
    // passes silently, while "2.5" is noted as read as 2.
    if (!entry.setting) {
        if (is_read_as_count(value)) return;
        note_misread_setting(std::string(key), value, " in " + location(file),
                             std::to_string(static_cast<int>(params.cross)));
        return;
    }
    take_given_setting(params, *entry.setting, std::string(key), value, " in " + location(file));
}

// Stores one value in the record. Keys whose effect goes beyond a single member have a branch of
// their own; the others are assigned through their member pointer.
void apply_key(ParamRecord& params, const ResourceKey& entry, const std::string& value) {
    const std::string_view key = key_of(entry);
    if (key == "-cross" || key == "-Thecross") {
        // The order matters for -cross: set_cross works from the parsed text, and the leading
        // number then replaces the code. With -Thecross, what set_cross made of the text stands.
        set_cross(params, parse_cross_type(value));
        if (key == "-cross") params.cross = static_cast<CrossCode>(leading_int(value));
    } else if (key == "-stem") {
        make_default_file_names(value, params);
    } else if (key == "-rwd") {
        // The key alone switches this on, whatever value follows it, so even "-rwd 0" gives 1.
        params.rwd = 1;
    } else if (key == "-phasemim") {
        params.phasemim = 0;  // a phase is asked for anew in every run
    } else {
        // The setting can be dereferenced because the one row without it, -cross, is dealt with in
        // the first branch. Another row with nullopt would need a branch of its own.
        assign_setting(params, *entry.setting, value);
    }
}

// A value formatted for the file, and whether it counts as set for the keys that are written only
// then.
struct ShownValue {
    std::string text;
    bool is_set;
};

ShownValue shown_value(const ParamRecord& params, const ResourceKey& entry) {
    // Picks the format by the type of the member. Numbers fill 8 places, so 3 becomes seven blanks
    // and "3", and 0.05 becomes "  0.0500". Doubles keep four decimals, so 0.12346 comes back as
    // 0.1235 in the next run. Zero and negative numbers count as not set.
    struct Show {
        int text_width;
        ShownValue operator()(int value) const { return (*this)(long{value}); }
        ShownValue operator()(long value) const { return {formatted("%8ld", value), value > 0}; }
        ShownValue operator()(double value) const { return {formatted("%8.4f", value), value > 0}; }
        ShownValue operator()(const std::string& value) const {
            return {formatted("%*s", text_width, value.c_str()), !value.empty()};
        }
    };
    // The width is a minimum: shorter texts are padded on the left, and a longer path is written
    // in full.
    const Show show{key_of(entry) == "-workdir" ? 50 : 25};
    if (!entry.setting) return show(static_cast<int>(params.cross));
    // Each alternative of the setting is a pointer to a member, and the type behind it selects the
    // overload of Show.
    return std::visit([&](auto field) { return show(params.*field); }, *entry.setting);
}

void write_keys(const ParamRecord& params, std::span<const ResourceKey> keys, OutputFile& file) {
    for (const ResourceKey& entry : keys) {
        const auto [text, is_set] = shown_value(params, entry);
        // A row marked always is written even when its value is 0, since is_set is looked at for
        // when_set alone.
        if (entry.written == never || (entry.written == when_set && !is_set)) continue;
        // The line break comes first and the line is left open at its end, so whatever is printed
        // next has to begin with a line break, as the texts in write_resource_file do.
        print(file, "\n%s%s  # %s", std::string(entry.lead).c_str(), text.c_str(), entry.comment);
    }
}

}  // namespace

bool read_resource_file(ParamRecord& params, const std::string& path) {
    std::optional<InputFile> file = open_input_if_present(path);
    if (!file) return false;
    while (const auto line = read_text_line(*file)) {
        if (const ResourceKey* const entry = find_key(*line)) {
            const std::string_view value = extract_field(2, *line);
            apply_key(params, *entry, std::string(value));
            // Has to follow apply_key, because the value that the text was read as is taken from
            // the record.
            take_given_value(*file, params, *entry, value);
        }
    }
    return true;
}

void write_resource_file(const ParamRecord& params, const std::string& path) {
    // An empty path means that no file is wanted, and nothing is created or reported.
    if (path.empty()) return;
    OutputFile file = create_output(path, Duty::side_file);
    print(file, "#\n#  This is the parameter file for Vintara.");
    // The "#" follows the time directly, so the line break between them has to come from the text
    // of format_current_time.
    print(file, "\n#  It was regenerated %s#\n#        Some basic parameters\n#",
          format_current_time().c_str());
    write_keys(params, number_keys, file);
    print(file, "\n#\n# These are the default filenames...\n#");
    write_keys(params, text_keys, file);
    print(file, "\n#\n#  end of file\n#\n");
    close_file(file);
}

}  // namespace vintara
