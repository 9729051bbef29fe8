// Labels of rich text in the interface.
#pragma once

#include "engine/ui/typesetting/text_layout.h"
#include "engine/ui/widget.h"

namespace Engine {

struct Quad;

/// A label of rich text; typesetting/rich_text.h lists the tags. It wraps at its rectangle's width and, where it still
/// does not fit, shrinks down to `MinSize`.
class Text : public Graphic, protected TextStyle {
public:
    Text() { RaycastTarget = false; }
    static void Describe(Type<Text>& type);

    const std::string& GetText() const { return Text_; }
    void SetText(std::string text);

    float FontSize() const { return Size; }
    void SetFontSize(float size);
    void SetFont(std::shared_ptr<Engine::Font> font);
    TextAlign Alignment() const { return Align; }
    void SetAlignment(TextAlign alignment);
    void SetRichText(bool rich);
    /// A share of the font size from one baseline to the next.
    void SetLineSpacing(float spacing);
    /// Whether it breaks its lines at its rectangle's width, or only where its words say.
    void SetWrap(bool wrap);

    /// As laid out: code points, with a tag as none and a sprite as one.
    int CharacterCount() const { return Layout().CharacterCount; }
    /// The text without its tags.
    std::string PlainText() const;

    /// Always up to date. Positions are relative to the rectangle's bottom left corner.
    const TextLayout& Layout() const;

    std::optional<float> PreferredLength(int axis) const override;
    /// The height that another text would take here, wrapped at this label's width in its style.
    float HeightOf(std::string_view text) const;
    void Paint(Painter& painter) const override;
    void OnFieldsAnimated() override;

    /// Characters beyond this many keep their place and are not drawn.
    int MaxVisibleCharacters = std::numeric_limits<int>::max();
    Engine::Color OutlineColor{0.0f};
    /// As a share of the font size, up to 0.1.
    float OutlineWidth = 0.06f;
    Engine::Color ShadowColor{0.0f};

protected:
    void OnEnable() override { TakePartInLayout(true); }
    void OnDisable() override { TakePartInLayout(false); }

    virtual Rect Box() const { return Transform().LocalRect(); }
    std::vector<Quad> Quads() const;

private:
    friend class Type<Text>;

    struct CachedLayout {
        Vec2 Box;
        TextLayout Layout;
    };

    const TextLayout& LayoutIn(Vec2 box, std::optional<CachedLayout>& cache) const;
    template <class T>
    void Change(T& field, T value);
    void Invalidate();

    std::string Text_;
    mutable std::optional<CachedLayout> Shown_;
    mutable std::array<std::optional<CachedLayout>, 2> Measured_;
};

}  // namespace Engine
