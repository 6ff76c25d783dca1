/*
 * Turns the names of a map's markers and traits into variable names that R or SAS accepts. One
 * constant grammar per language holds the rules, which the cleaning of a single name and the check
 * for clashes both consult. The names are copied, gathered as pointers in the order markers,
 * traits, other traits, and rewritten in place in two passes: valid names claim their spelling
 * before an altered name looks for a free one.
 */
#include "dataset/identifiers.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "base/text.h"
#include "dataset/markers.h"

namespace vintara {
namespace {

struct Grammar {
    std::size_t longest;
    bool heeds_case;
    std::string_view inner_marks;  // allowed besides letters and digits
    char leading_mark;             // allowed at the start besides letters
    std::vector<std::string_view> reserved;
};

const Grammar& grammar_of(Language language) {
    static const Grammar r{
        .longest = 8000,  // its parser gives up a little later
        .heeds_case = true,
        .inner_marks = "._",
        .leading_mark = '.',
        .reserved = split_fields("if else repeat while function for in next break TRUE FALSE NULL "
                                 "Inf NaN NA NA_integer_ NA_real_ NA_character_ NA_complex_ "
                                 "Markers OTraits Traits"),  // the script's own data frames
    };
    static const Grammar sas{
        .longest = 32,
        .heeds_case = false,
        .inner_marks = "_",
        .leading_mark = '_',
        .reserved = split_fields("_n_ _error_ _all_ _numeric_ _character_ _char_ _infile_ _iorc_ "
                                 "_null_ _data_ _last_"),
    };
    return language == Language::r ? r : sas;
}

// Which further characters are letters depends on where the program is run.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// SAS names are folded to lower case before they are compared, so the reserved words in its table
// must be in lower case, and Yield and yield count as one name.
std::string compared_form(const Grammar& grammar, std::string_view name) {
    return grammar.heeds_case ? std::string(name) : lowercase_string(name);
}

// In R, .5x begins as a number, and ... and ..1 stand for the arguments of a function.
bool starts_well(const Grammar& grammar, std::string_view name) {
    const char first = nth_character(name, 1);
    if (first != grammar.leading_mark) return is_letter(first);
    if (first != '.') return true;
    const bool is_argument = name == "..." || (name.starts_with("..") && name.size() > 2 &&
                                               std::ranges::all_of(name.substr(2), is_digit));
    return !is_argument && !is_digit(nth_character(name, 2));
}

// Makes the names identifiers, and different from each other.
void make_distinct_identifiers(const std::vector<std::string*>& names, Language language) {
    const Grammar& grammar = grammar_of(language);
    std::set<std::string> taken;
    const auto take = [&](const std::string& name) {
        return taken.insert(compared_form(grammar, name)).second;
    };
    std::vector<std::string*> to_change;
    for (std::string* name : names) {
        // An invalid name is not entered here, as the test stops before take. Entered now, its
        // altered form could push out a valid name later in the list.
        if (as_identifier(*name, language) != *name || !take(*name)) to_change.push_back(name);
    }
    std::map<std::string, int> clashes;
    for (std::string* name : to_change) {
        const std::string base = as_identifier(*name, language);
        // The base is tried unchanged first. The count is kept per base, so a second yield becomes
        // yield_2 and a third yield_3; a suffixed name already taken moves the count on. The base
        // makes room for the suffix: in SAS one of 32 characters keeps 30 before _2.
        for (*name = base; !take(*name);) {
            const std::string suffix = formatted("_%d", ++clashes[base] + 1);
            *name = base.substr(0, grammar.longest - suffix.size()) + suffix;
        }
    }
}

}  // namespace

std::string as_identifier(std::string_view name, Language language) {
    const Grammar& grammar = grammar_of(language);
    std::string identifier;
    for (const char c : name) {
        if (is_letter(c) || is_digit(c) || grammar.inner_marks.find(c) != std::string_view::npos) {
            identifier += c;
        } else if (!identifier.empty()) {
            identifier += '_';
        }
    }
    const bool is_reserved =
        std::ranges::count(grammar.reserved, compared_form(grammar, identifier)) > 0;
    // In R, _a keeps its underscore above but may not begin with it, and becomes x_a. The cut to
    // the longest length comes last, so the added x cannot make the name too long.
    if (is_reserved || !starts_well(grammar, identifier)) identifier.insert(0, 1, 'x');
    return identifier.substr(0, grammar.longest);
}

Variables name_variables(const GeneticMap& map, Language language) {
    Variables variables{marker_matrix(map, std::string()), map.trait_names, map.other_names};
    std::vector<std::string*> names;
    // The pointers lead into the variables, so none of their arrays may grow or be replaced until
    // the names are made.
    for (const auto [c, m] : marker_places(map)) {
        variables.markers[c][m] = marker_name(map, c, m);
        names.push_back(&variables.markers[c][m]);
    }
    for (std::string& name : variables.traits) names.push_back(&name);
    for (std::string& name : variables.others) names.push_back(&name);
    make_distinct_identifiers(names, language);
    return variables;
}

}  // namespace vintara
