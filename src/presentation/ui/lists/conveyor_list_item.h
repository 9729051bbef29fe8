// The base of every view that a conveyor grid recycles. Owned by the grid, which made it from its item template.
#pragma once

#include "state/listener_handler_component.h"

namespace Studio::Presentation {

class ConveyorListItem : public StateManagement::ListenerHandlerComponent {
public:
    static void Describe(Engine::Type<ConveyorListItem>& type);

    /// Shows item `index` of the list; a populator has set the view's data first.
    virtual void Populate(int index) = 0;
    /// Redraws the item already shown, after its data changed.
    virtual void Refresh() = 0;

    /// The item that the view shows.
    int Index = 0;
};

}  // namespace Studio::Presentation
