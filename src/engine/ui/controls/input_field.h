// A line of text that the player types.
#pragma once

#include "engine/input/input_event.h"
#include "engine/ui/controls/control.h"

namespace Engine {

class Text;

/// One line of text that the player edits. A tap gives it the keyboard; Enter, Escape or a press elsewhere ends that.
/// With `SelectAllOnFocus`, the tap that gives it the keyboard selects the whole text, so that what is typed next
/// replaces it; a further tap puts the caret where it lands, for mending the text instead.
class InputField : public Control, public IKeyboardHandler {
public:
    InputField() { PressedScale = 1.0f; }
    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return Text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    void Focus();
    bool IsFocused() const;
    /// While the whole text is selected, the next character typed, Backspace or Delete replaces it.
    bool IsAllSelected() const { return AllSelected_ && !Text_.empty(); }

    void OnPointerClick(const PointerEvent& event) override;
    void OnTextTyped(const std::string& text) override;
    void OnKey(Key key) override;
    void OnFocusLost() override;

    /// Shows what is typed, never as rich text. It slides inside its parent to keep the caret in view.
    Ref<Text> Label;
    /// Shown while the field is empty.
    Ref<SceneObject> Placeholder;
    /// A child of the label.
    Ref<RectTransform> Caret;
    Ref<SceneObject> FocusMark;
    /// A child of the label, stretched over the text while all of it is selected.
    Ref<RectTransform> Selection;
    bool SelectAllOnFocus = false;
    /// In code points; 0 for no limit.
    int CharacterLimit = 0;

    ActionList OnValueChanged;
    ActionList OnEndEdit;
    Event<const std::string&> ValueChanged;
    Event<const std::string&> EditEnded;

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override;

private:
    void OnUpdate() override;

    void Edit(size_t from, size_t count, std::u32string inserted);
    float CaretX(size_t index) const;
    void Announce();
    void Show();

    std::string Text_;
    size_t CaretIndex_ = 0;
    bool AllSelected_ = false;
    double ShownAt_ = 0;
};

}  // namespace Engine
