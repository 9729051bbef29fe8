/*
 * Builds the credits as one text item per line and scrolls them by itself. PopulateCredits waits
 * for CreditsTable, adds the items and sizes the scroll content to fit them; OnUpdate then moves
 * that content after a delay, pausing while a finger is down.
 */
#include "screens/settings/credits_view.h"

#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/settings/credits_table.h"

namespace Studio::Presentation {

void CreditsItem::Describe(Engine::Type<CreditsItem>& type) {
    type.Field("TextField", &CreditsItem::TextField, Engine::Required);
}

// Opening tags only, in a fixed order: a bold italic line gets the bold tag, the italic tag, then
// its words. Each line has its own item, so a style cannot run on into the next.
std::string CreditsItem::Compose(const CreditsDataObject& data, Language language) {
    std::string text;
    if (data.Bold) text += "<b>";
    if (data.Underlined) text += "<u>";
    if (data.Italic) text += "<i>";
    return text + data.TextFor(language);
}

void CreditsItem::Initialise(const CreditsDataObject& data) {
    if (!TextField) return;
    const auto* localisation = Core::CoreManager::Loc();
    TextField->SetText(Compose(data, localisation ? localisation->CurrentLanguage() : Language::English));
    TextField->SetFontSize(static_cast<float>(data.FontSize));
    // Hundredths become a factor around 1: 20 gives 1.2, and 0 keeps the usual distance.
    TextField->SetLineSpacing(1.0f + static_cast<float>(data.LineSpacing) / 100.0f);
}

void CreditsView::Describe(Engine::Type<CreditsView>& type) {
    type.Field("ScrollRectComponent", &CreditsView::ScrollRectComponent);
    type.Field("CreditsItemTemplate", &CreditsView::CreditsItemTemplate, Engine::Required);
    type.Field("ScrollSpeed", &CreditsView::ScrollSpeed);
    type.Field("ScrollDelay", &CreditsView::ScrollDelay);
}

Engine::Task<> CreditsView::PopulateCredits() {
    // Set before the wait, so a second call made while the table is still loading does not add the
    // lines twice.
    if (std::exchange(IsLoaded, true)) co_return;
    co_await Engine::WaitUntil([] {
        auto* table = CreditsTable::IsNull() ? nullptr : CreditsTable::Instance();
        return table && table->IsLoaded();
    });
    if (!ScrollRectComponent || !ScrollRectComponent->Content || !CreditsItemTemplate) co_return;
    Engine::RectTransform& content = *ScrollRectComponent->Content;
    const auto* column = content.Owner().GetComponent<Engine::ColumnLayout>();
    const float spacing = column ? column->Spacing : 0.0f;
    // Padding first, then spacing plus height for each line: paddings of 10 and 10, spacing 5 and
    // lines of 30 and 60 give 20 + 35 + 65 = 120.
    ContentHeight = column ? column->Padding.Top + column->Padding.Bottom : 0.0f;
    for (const CreditsDataObject& line : *CreditsTable::Instance()->Credits()) {
        CreditsItem& item = CreditsItemTemplate.Instantiate(&content.Owner());
        item.Initialise(line);
        auto& rect = Engine::RectTransform::Of(item.Owner());
        // A line that wraps is as tall as its text.
        rect.RebuildLayout();
        ContentHeight += spacing + rect.Size().y;
    }
    content.SetSize(1, ContentHeight);
}

void CreditsView::ResetScroll() {
    ScrollTimeElapsed = 0;
    if (ScrollRectComponent) ScrollRectComponent->SetVerticalNormalizedPosition(1.0f);
}

void CreditsView::HandleFingerDown() {
    FingerDown = true;
}

void CreditsView::HandleFingerUp() {
    FingerDown = false;
}

// The delay runs down even under a finger. After it, the position is read afresh each frame, so
// scrolling goes on from wherever a drag left it. Content 1000 high in a view of 400 stops moving
// once y reaches 600.
void CreditsView::OnUpdate() {
    const float frame = Engine::Time().DeltaTime();
    if (ScrollTimeElapsed < ScrollDelay) {
        ScrollTimeElapsed += frame;
        return;
    }
    if (!ScrollRectComponent || !ScrollRectComponent->Content || FingerDown) return;
    Engine::RectTransform& content = *ScrollRectComponent->Content;
    const float y = content.AnchoredPosition().y;
    const float view = ScrollRectComponent->Transform().Size().y;
    if (y + view >= content.Size().y) return;
    content.SetAnchoredPosition({0, y + ScrollSpeed * frame});
}

}  // namespace Studio::Presentation
