/*
 * Holds the definitions as they were written and expands the shorthand on copies.
 * `ExpandDefinition` binds arguments to the declared parameters and substitutes them in the body;
 * `ExpandUses` then expands each used definition through `ExpandDefinition` again and lays the
 * node over the result. `InProgress_` is the stack that ends loops in both recursions: it holds
 * used addresses as they are and constants with a leading "$". A mistake is reported, and the
 * expansion goes on without the faulty part.
 */
#include "pack/library.h"

#include "engine/base/text.h"

namespace Pack {
namespace {

using Engine::DataNode;

constexpr std::string_view ConstantsClass = "Constants";

// Without a slash, `rfind` gives npos, and npos + 1 wraps to 0, so the whole address is the name.
// "Ui/_Base" is a fragment, "_Ui/Base" is not.
bool IsFragment(std::string_view address) {
    return address.substr(address.rfind('/') + 1).starts_with('_');
}

// "$Theme.Gold" qualifies. "$5" does not, as a letter must follow the sign, nor does "${Name}", as
// a brace is no part of a name. The casts to unsigned char are needed because the character
// functions are undefined for negative values.
bool IsWholeParameter(std::string_view text) {
    const auto isNamePart = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; };
    return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])) &&
           std::ranges::all_of(text.substr(1), isNamePart);
}

// Laying {B: 3, C: 4} over {A: 1, B: 2} gives {A: 1, B: 3, C: 4}: the base's order stays and new
// entries go to the end. A null `over` changes nothing, so a null entry keeps what the base has.
void LayOver(DataNode& base, DataNode over) {
    if (over.IsNull()) return;
    if (!base.IsMap() || !over.IsMap() || (!over.Class.empty() && !base.Class.empty() && over.Class != base.Class)) {
        base = std::move(over);
        return;
    }
    if (!over.Class.empty()) base.Class = over.Class;
    // Key and place come from the upper node, so later mistakes point at the definition that uses
    // the base.
    base.Key = over.Key;
    base.Place = over.Place;
    for (DataNode& entry : over.Items) {
        DataNode* existing = base.Find(entry.Key);
        if (!existing) {
            base.Items.push_back(std::move(entry));
        } else if (entry.Class == "Remove") {
            base.Take(entry.Key);
        } else {
            LayOver(*existing, std::move(entry));
        }
    }
}

}  // namespace

void Library::AddAll(const DataNode& document) {
    // An empty file gives a null document, which adds nothing and is no mistake.
    if (!document.IsMap() && !document.IsNull()) return Report_.Error(document, "expected a map of addresses");
    for (const DataNode& definition : document.Items) Add(definition.Key, definition);
}

void Library::Add(std::string address, DataNode definition) {
    definition.Key = address;
    // The first definition stays. The new one is copied in, not moved, because its place is needed
    // for the message if the address is taken.
    const auto [entry, isNew] = Definitions_.try_emplace(std::move(address), definition);
    if (isNew) return;
    Report_.Error(definition,
                  fmt::format("'{}' is already defined at {}", entry->first, entry->second.Place.ToString()));
}

DataNode Library::Expand(const DataNode& node) {
    Names taken;
    return ExpandDefinition(node, {}, taken);
}

std::vector<DataNode> Library::Take(std::string_view className) {
    std::vector<DataNode> found;
    for (const auto& [address, definition] : Definitions_) {
        if (definition.Class == className && !IsFragment(address)) found.push_back(Expand(definition));
    }
    // Erased only after the loop: erasing inside it would invalidate the iterator, and a
    // definition may use another of the same class, which has to be there until all are expanded.
    // Fragments stay for others to use.
    for (const DataNode& definition : found) Definitions_.erase(definition.Key);
    return found;
}

std::vector<DataNode> Library::ExpandAll() {
    std::vector<DataNode> all;
    for (const auto& [address, definition] : Definitions_) {
        if (IsFragment(address) || definition.Class == ConstantsClass) continue;
        all.push_back(Expand(definition));
        all.back().Key = address;
    }
    return all;
}

DataNode Library::ExpandDefinition(const DataNode& definition, const DataNode& arguments, Names& taken) {
    DataNode body = definition;
    // Defaults are substituted without parameters, so they can name constants but not one another.
    DataNode parameters = Substitute(body.Take("Takes"), {});
    DataNode passedOn = arguments;
    for (DataNode& parameter : parameters.Items) {
        // With Takes {Text: OK} and the arguments {Text: PLAY, Icon: cog}, Text becomes PLAY,
        // while Icon stays in `passedOn` for whatever this definition uses.
        if (!passedOn.Find(parameter.Key)) continue;
        taken.insert(parameter.Key);
        // A null argument counts as taken but leaves the default in place.
        if (DataNode argument = passedOn.Take(parameter.Key); !argument.IsNull()) parameter = std::move(argument);
    }
    // Substitution comes first, so that parameters also work inside Use and With.
    return ExpandUses(Substitute(body, parameters), passedOn, taken);
}

DataNode Library::ExpandUses(DataNode node, const DataNode& passedOn, Names& taken) {
    const DataNode uses = node.Take("Use");
    const DataNode ownArguments = node.Take("With");
    for (DataNode& item : node.Items) {
        Names unused;
        // Nested nodes get no arguments from outside; parameters have already reached them by
        // substitution. Each checks its own With.
        item = ExpandUses(std::move(item), {}, unused);
    }
    if (uses.IsNull() && ownArguments.IsNull()) return node;

    DataNode arguments = ownArguments;
    // Arguments from outside come last and win over this node's own With: Text: A here and Text: B
    // from the user give B.
    for (const DataNode& argument : passedOn.Items) arguments.Set(argument.Key, argument);
    DataNode result;
    Names takenHere;
    for (const DataNode& use : uses.AsList()) {
        const auto found = Definitions_.find(use.Text);
        if (found == Definitions_.end()) {
            Report_.Error(use, fmt::format("there is no '{}' to use", use.Text));
        } else if (std::ranges::count(InProgress_, use.Text) > 0) {
            Report_.Error(use, fmt::format("'{}' uses itself", use.Text));
        } else {
            InProgress_.push_back(use.Text);
            DataNode base = ExpandDefinition(found->second, arguments, takenHere);
            InProgress_.pop_back();
            // Labels are not inherited: only those that the using node has itself remain.
            base.Take("Labels");
            LayOver(result, std::move(base));
        }
    }
    // Only this node's own arguments are checked. Whether those from outside were taken is passed
    // up through `taken`, for the node that wrote them to check.
    for (const DataNode& argument : ownArguments.Items) {
        if (!takenHere.contains(argument.Key))
            Report_.Error(argument, "nothing used here takes '" + argument.Key + "'");
    }
    taken.merge(takenHere);

    // What is used may be a list or a scalar, which a map with nothing else in it leaves as it is.
    result.Key = node.Key;
    if (!node.Items.empty() || result.IsMap() || result.IsNull()) LayOver(result, std::move(node));
    return result;
}

DataNode Library::Substitute(const DataNode& node, const DataNode& parameters) {
    DataNode result;
    // A whole parameter is replaced by the value itself, which may be a list or a map; inside a
    // longer text only the value's text is used.
    if (IsWholeParameter(node.Text)) {
        result = ValueOf(node.Text.substr(1), node, parameters);
    } else {
        result = {node.Kind,
                  node.Quoted,
                  {},
                  Interpolate(node.Class, node, parameters),
                  Interpolate(node.Text, node, parameters),
                  {},
                  node.Place};
        for (const DataNode& item : node.Items) {
            DataNode value = Substitute(item, parameters);
            // In a list, an item whose parameter is null disappears: [$A, x] becomes [x]. An item
            // written as null stays, and so do null entries of a map.
            if (!node.IsList() || !value.IsNull() || item.IsNull()) result.Items.push_back(std::move(value));
        }
    }
    // Set last, because a value that came from a parameter carries the parameter's key.
    result.Key = IsWholeParameter(node.Key) ? ValueOf(node.Key.substr(1), node, parameters).Text
                                            : Interpolate(node.Key, node, parameters);
    return result;
}

std::string Library::Interpolate(std::string text, const DataNode& at, const DataNode& parameters) {
    for (size_t open = 0, close = 0; (open = text.find("${", open)) != text.npos;) {
        // An unclosed "${" is left as it is written.
        if ((close = text.find('}', open)) == text.npos) break;
        const std::string value = ValueOf(text.substr(open + 2, close - open - 2), at, parameters).Text;
        text.replace(open, close - open + 1, value);
        // Goes on behind the inserted value, so a value that itself contains "${" is not expanded
        // again. In "Icons/${Name}" with the name cog, `open` moves from 6 to 9.
        open += value.size();
    }
    return text;
}

DataNode Library::ValueOf(const std::string& name, const DataNode& at, const DataNode& parameters) {
    const std::vector<std::string> path = Engine::Split(name, '.');
    const DataNode* value = parameters.Find(path.front());
    // A parameter hides a constants definition of the same name.
    const bool isConstant = !value;
    if (const auto found = Definitions_.find(path.front()); isConstant && found != Definitions_.end()) {
        if (found->second.Class == ConstantsClass) value = &found->second;
    }
    for (size_t index = 1; value && index < path.size(); ++index) value = value->Find(path[index]);
    if (!value || std::ranges::count(InProgress_, "$" + name) > 0) {
        Report_.Error(at, fmt::format("'${}' is neither a parameter nor a constant with a value", name));
        return {};
    }
    // A parameter's value was already substituted where it was given. Constants are stored as
    // written, so theirs is substituted below, without parameters.
    if (!isConstant) return *value;

    // If Theme.A names $Theme.B and that names $Theme.A, the third lookup finds "$Theme.A" in
    // progress and reports it.
    InProgress_.push_back("$" + name);
    DataNode constant = Substitute(*value, {});
    InProgress_.pop_back();
    return constant;
}

}  // namespace Pack
