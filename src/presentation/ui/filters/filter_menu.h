// A filter menu beside a list screen's conveyor grid: one panel per kind of filter (hero class, role, alignment), one
// toggle per option. It drives the screen's filter handler and shows how many panels restrict the list. The panels'
// options come from data assets. Owned by the screen's content.
#pragma once

#include "engine/assets/asset.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/ui/filters/filterable.h"

namespace Studio::Presentation {

struct FilterInfo {
    static void Describe(Engine::Type<FilterInfo>& type);

    int FilterValue = 0;
    std::shared_ptr<Engine::Sprite> FilterIcon;
};

/// The options of filter type `T`, in display order.
template <class T>
class IFilterOptionDictionary {
public:
    virtual ~IFilterOptionDictionary() = default;
    virtual std::vector<FilterInfo> GetFilterOptions() const = 0;
};

/// The options of one panel.
class FilterDictionaryProviderBase : public Engine::Asset {
public:
    virtual std::vector<FilterInfo> GetFilterOptions() const = 0;
    /// The type argument of the provider, which the panel's filter calls carry.
    virtual const FilterType& GetFilterType() const = 0;
};

template <class T>
class FilterDictionaryProvider : public FilterDictionaryProviderBase {
public:
    std::vector<FilterInfo> GetFilterOptions() const override { return GetFilterTypes().GetFilterOptions(); }
    const FilterType& GetFilterType() const final { return FilterType::Of<T>(); }
    virtual const IFilterOptionDictionary<T>& GetFilterTypes() const = 0;
};

/// Implemented by a list screen.
class IFilterHandler {
public:
    virtual ~IFilterHandler() = default;
    /// The list goes back to all items.
    virtual void BeginFilter() = 0;
    /// Keeps only the items whose value for `type` is in `allowedValues`.
    virtual void DoFilter(const FilterType& type, const std::vector<int>& allowedValues) = 0;
    /// Shows the result.
    virtual void EndFilter() = 0;
};

class FilterMenu;
class FilterPanel;

/// One option. A value of -1 marks the panel's all-options toggle, 0 a toggle that is not in use.
class FilterToggle : public Engine::Component {
public:
    static void Describe(Engine::Type<FilterToggle>& type);

    void Setup(FilterPanel& parent, const FilterInfo& info);
    void Cleanup();
    /// The reaction to a tap, bound to the toggle's button.
    void Toggle();
    /// Flips it; with `filter` the menu then runs a pass. Screens call it to preset a panel.
    void ToggleInternal(bool filter);

    /// Shown while the option is allowed.
    Engine::Ref<Engine::SceneObject> On;
    std::vector<Engine::Ref<Engine::Image>> Icons;
    /// The option's value is allowed.
    bool IsActive = true;
    int Value = 0;
    Engine::Ref<FilterPanel> Parent;
};

class FilterPanel : public Engine::Component {
public:
    static void Describe(Engine::Type<FilterPanel>& type);

    void Setup(FilterMenu& parent);
    void Cleanup();
    /// Fewer options are allowed than there are.
    bool FilterActive() const;
    std::vector<int> GetAllowedValues() const;
    void Toggle(FilterToggle& toggle);

    FilterMenu* Parent() const { return Parent_.Get(); }

    std::shared_ptr<FilterDictionaryProviderBase> FilterProvider;
    std::vector<Engine::Ref<FilterToggle>> Toggles;
    bool Initialised = false;

private:
    Engine::Ref<FilterMenu> Parent_;
};

class FilterMenu : public Engine::Component {
public:
    static void Describe(Engine::Type<FilterMenu>& type);

    void Setup();
    /// One pass: begin, a typed call per panel, end; then the badge.
    void Filter();
    /// Folds the menu away.
    void Close();
    void Cleanup();

    /// The handler must be an object of the scene, such as the screen's component.
    void SetFilterHandler(IFilterHandler* handler);
    IFilterHandler* FilterHandler() const;

    /// Opens and closes the menu.
    Engine::Ref<Engine::Toggle> ActiveToggle;
    std::vector<Engine::Ref<FilterPanel>> FilterPanels;
    Engine::Ref<Engine::SceneObject> ActiveNotification;
    Engine::Ref<Engine::Text> ActiveNotificationText;

private:
    Engine::Ref<Engine::Object> FilterHandler_;
};

}  // namespace Studio::Presentation
