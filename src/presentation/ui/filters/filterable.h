// What a filter judges: the option value of an item for one kind of filter.
#pragma once

#include <optional>
#include <type_traits>
#include <typeindex>

namespace Studio::Presentation {

/// An option of a filter of type `T`, such as one hero class.
template <class T>
class IFilterable {
public:
    virtual ~IFilterable() = default;
    /// The key of the option, compared with the values that a filter allows.
    virtual int FilterValue() const = 0;
};

/// The common base through which a list finds out what its items are to each filter type.
class IFilterableObjectBase {
public:
    virtual ~IFilterableObjectBase() = default;
};

/// An item that a filter of type `T` can judge. One item can be judged by several types, so the type is an argument:
/// `GetFilterable(std::type_identity<HeroClass>())`. Null when the item has no such option.
template <class T>
class IFilterableObject : public virtual IFilterableObjectBase {
public:
    virtual const T* GetFilterable(std::type_identity<T>) const = 0;
};

/// A filter type known at run time, so that a filter panel can address a list without knowing its item class.
struct FilterType {
    template <class T>
    static const FilterType& Of() {
        static const FilterType type{typeid(T), [](const IFilterableObjectBase& item) -> std::optional<int> {
                                         const auto* object = dynamic_cast<const IFilterableObject<T>*>(&item);
                                         if (!object) return std::nullopt;
                                         const T* filterable = object->GetFilterable(std::type_identity<T>());
                                         if (!filterable) return std::nullopt;
                                         return static_cast<const IFilterable<T>&>(*filterable).FilterValue();
                                     }};
        return type;
    }

    std::type_index Type;
    /// Nothing for an item that this filter type cannot judge: such items always stay.
    std::optional<int> (*ValueOf)(const IFilterableObjectBase& item);
};

}  // namespace Studio::Presentation
