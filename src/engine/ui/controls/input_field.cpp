/*
 * Edits one line of UTF-8 text, with the caret counted in code points. Typed text and deleting
 * keys go through Edit, and text set by code goes through SetTextWithoutNotify; both store the
 * text, then call Show to bring the label, caret, selection and placeholder in line with it.
 * Listeners are told last, and only of a real change. The keyboard focus itself lives in the input
 * system, which the field asks each time.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

constexpr double BlinkPeriod = 1.0;
constexpr float CaretRoom = 4;

// Drops control characters, so a pasted line break or tab vanishes: "a", newline, "b" becomes
// "ab".
std::u32string OneLine(std::string_view text) {
    std::u32string codes = DecodeUtf8(text);
    std::erase_if(codes, [](char32_t code) { return code < ' ' || code == 0x7F; });
    return codes;
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Extends<Control>();
    type.Field("Text", &InputField::Text_);
    type.Field("Label", &InputField::Label, Required);
    type.Field("Placeholder", &InputField::Placeholder);
    type.Field("Caret", &InputField::Caret);
    type.Field("FocusMark", &InputField::FocusMark);
    type.Field("Selection", &InputField::Selection);
    type.Field("SelectAllOnFocus", &InputField::SelectAllOnFocus);
    type.Field("CharacterLimit", &InputField::CharacterLimit);
    type.Field("OnValueChanged", &InputField::OnValueChanged);
    type.Field("OnEndEdit", &InputField::OnEndEdit);
}

void InputField::SetText(const std::string& text) {
    const std::string before = Text_;
    SetTextWithoutNotify(text);
    // Compared after filtering and cutting to the limit, so a text that reduces to the present one
    // raises nothing.
    if (Text_ != before) Announce();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u32string codes = OneLine(text);
    if (CharacterLimit > 0 && std::ssize(codes) > CharacterLimit) codes.resize(CharacterLimit);
    Text_ = EncodeUtf8(codes);
    CaretIndex_ = codes.size();
    AllSelected_ = false;
    Show();
}

void InputField::Announce() {
    // A copy, since a listener may call SetText while later listeners still hold the reference.
    const std::string text = Text_;
    OnValueChanged.Invoke(text);
    ValueChanged.Raise(text);
}

void InputField::Focus() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Must be read before the focus is set, or a field that already had the keyboard would select
    // everything again.
    const bool gained = !IsFocused();
    Input().SetKeyboardFocus(this);
    CaretIndex_ = DecodeUtf8(Text_).size();
    if (gained && SelectAllOnFocus) AllSelected_ = true;
    Show();
}

bool InputField::IsFocused() const {
    return Input().KeyboardFocus() == this;
}

void InputField::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable() || !Label) return;
    Operated().Raise(*this);
    // Measured from the label's left edge, as CaretX is. Going through the label's own space
    // accounts for how far it has slid.
    const float x = Label->Owner().InverseTransformPoint({event.Position, 0}).x - Label->Transform().LocalRect().Min.x;
    if (!IsFocused() && SelectAllOnFocus) return Focus();
    // Focus leaves the caret at the end, and the loop below walks it back past each character
    // whose middle lies right of the tap. With edges at 0, 10 and 20 and a tap at 12, it passes
    // the middle at 15, stops at the one at 5, and the caret ends at index 1.
    Focus();
    AllSelected_ = false;
    while (CaretIndex_ > 0 && (CaretX(CaretIndex_) + CaretX(CaretIndex_ - 1)) / 2 > x) --CaretIndex_;
    Show();
}

void InputField::OnTextTyped(const std::string& text) {
    if (IsAllSelected()) return Edit(0, DecodeUtf8(Text_).size(), OneLine(text));
    Edit(CaretIndex_, 0, OneLine(text));
}

void InputField::OnKey(Key key) {
    const size_t length = DecodeUtf8(Text_).size();
    if (key == Key::Enter || key == Key::Back) return Input().SetKeyboardFocus(nullptr);
    if (IsAllSelected()) {
        if (key == Key::Backspace || key == Key::Delete) return Edit(0, length, {});
        // An arrow ends the selection at the side that it points to, as a caret would.
        if (key == Key::Left || key == Key::Right || key == Key::Home || key == Key::End) {
            AllSelected_ = false;
            CaretIndex_ = key == Key::Left || key == Key::Home ? 0 : length;
            return Show();
        }
    }
    if (key == Key::Backspace && CaretIndex_ > 0) return Edit(CaretIndex_ - 1, 1, {});
    // At the end of the text this erases nothing, so Edit finds no change and stays silent.
    if (key == Key::Delete) return Edit(CaretIndex_, 1, {});
    if (key == Key::Left && CaretIndex_ > 0) --CaretIndex_;
    if (key == Key::Right && CaretIndex_ < length) ++CaretIndex_;
    if (key == Key::Home) CaretIndex_ = 0;
    if (key == Key::End) CaretIndex_ = length;
    Show();
}

// Replaces `count` code points at `from`, which must not exceed the length, or erase throws.
void InputField::Edit(size_t from, size_t count, std::u32string inserted) {
    if (!IsInteractable()) return;
    std::u32string codes = DecodeUtf8(Text_);
    codes.erase(from, count);
    // The room is counted after the erasure, so a replaced selection frees its own. With a limit
    // of 5 and "abcd" kept, typing "xyz" inserts only "x".
    if (CharacterLimit > 0)
        inserted.resize(Clamp<ptrdiff_t>(CharacterLimit - std::ssize(codes), 0, std::ssize(inserted)));
    codes.insert(from, inserted);
    CaretIndex_ = from + inserted.size();
    AllSelected_ = false;
    const bool changed = std::exchange(Text_, EncodeUtf8(codes)) != EncodeUtf8(codes);
    // Caret, selection and label are settled before the listeners run, as these may read or set
    // the text again.
    Show();
    if (changed) Announce();
}

void InputField::OnFocusLost() {
    AllSelected_ = false;
    Show();
    const std::string text = Text_;
    OnEndEdit.Invoke(text);
    EditEnded.Raise(text);
}

void InputField::OnDisable() {
    Control::OnDisable();
    if (IsFocused()) Input().SetKeyboardFocus(nullptr);
}

float InputField::CaretX(size_t index) const {
    const std::vector<PlacedCharacter>& characters = Label->Layout().Characters;
    if (index == 0 || index > characters.size()) return 0;
    return characters[index - 1].Pen.x + characters[index - 1].Advance;
}

void InputField::Show() {
    if (!Label) return;
    // Restarts the blink, so the caret is visible right after each edit or move.
    ShownAt_ = Time().RealTime();
    Label->SetRichText(false);
    Label->SetText(Text_);
    if (Placeholder) Placeholder->SetActive(Text_.empty());
    if (FocusMark) FocusMark->SetActive(IsFocused());

    const float caret = IsFocused() ? CaretX(CaretIndex_) : 0;
    RectTransform& label = Label->Transform();
    // Slides the label left once the caret nears its right edge. At a width of 100, a caret at 130
    // gives -34 and so appears at 96, while one at 50 leaves the label at 0.
    label.SetAnchoredPosition({std::min(0.0f, label.Size().x - CaretRoom - caret), 0});
    if (Selection) {
        const bool shown = IsFocused() && IsAllSelected();
        Selection->Owner().SetActive(shown);
        if (shown) Selection->SetSizeDelta({CaretX(DecodeUtf8(Text_).size()), Selection->SizeDelta().y});
    }
    if (!Caret) return;
    Caret->SetAnchoredPosition({caret, 0});
    Caret->Owner().SetActive(IsFocused());
}

void InputField::OnUpdate() {
    if (Caret && IsFocused())
        Caret->Owner().SetActive(std::fmod(Time().RealTime() - ShownAt_, BlinkPeriod) < BlinkPeriod / 2);
}

}  // namespace Engine
