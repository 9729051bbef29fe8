#pragma once

#include <map>
#include <set>

#include "pack/report.h"

namespace Pack {

/// The authored definitions by address, and the shorthand that keeps them small. Anywhere in a definition:
///
///     Use: Ui/Button              starts from that definition (or a list of them); the map's other entries are laid
///     over it With: {Text: PLAY}          fills the parameters that it, or what it uses in turn, declares Takes:
///     {Text: OK}           at the top of a definition: its parameters and their defaults $Text, "Icons/${Name}"      a
///     parameter's value, whole or inside a text; a null value leaves a field unset $Theme.Gold                 an
///     entry of the definition `Theme: !Constants {Gold: ...}` Shadow: !Remove             drops an entry that came
///     with `Use`
///
/// Maps merge entry by entry; lists, scalars and maps of another class replace. A definition whose name starts with "_"
/// exists only to be used, and is not packed.
class Library {
public:
    explicit Library(Report& report) : Report_(report) {}

    /// Adds every entry of a file's top-level map. An address that is taken is an error.
    void AddAll(const Engine::DataNode& document);
    void Add(std::string address, Engine::DataNode definition);

    bool Contains(std::string_view address) const { return Definitions_.contains(address); }

    /// Applies the shorthand to any node.
    Engine::DataNode Expand(const Engine::DataNode& node);

    /// Removes, and gives expanded, the definitions that are written with the tag `className`.
    std::vector<Engine::DataNode> Take(std::string_view className);

    /// Everything that is to be packed, expanded, each keyed by its address.
    std::vector<Engine::DataNode> ExpandAll();

private:
    using Names = std::set<std::string>;

    Engine::DataNode ExpandDefinition(const Engine::DataNode& definition, const Engine::DataNode& arguments,
                                      Names& taken);
    Engine::DataNode ExpandUses(Engine::DataNode node, const Engine::DataNode& passedOn, Names& taken);
    Engine::DataNode Substitute(const Engine::DataNode& node, const Engine::DataNode& parameters);
    std::string Interpolate(std::string text, const Engine::DataNode& at, const Engine::DataNode& parameters);
    Engine::DataNode ValueOf(const std::string& name, const Engine::DataNode& at, const Engine::DataNode& parameters);

    Report& Report_;
    std::map<std::string, Engine::DataNode, std::less<>> Definitions_;
    std::vector<std::string> InProgress_;
};

}  // namespace Pack
