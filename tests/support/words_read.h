// Watches the battle's words frame by frame and tells those that went before a player could read them: a blow's number
// or a bleed that ends early is lost to the player.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/hud/flying_text_group.h"
#include "engine/async/clock.h"
#include "engine/ui/text.h"

namespace Testing {

class WordsRead {
public:
    /// How long a word must be seen whole to be read, at the least: this much, or most of its life when that is
    /// shorter.
    static constexpr float Readable = 0.4f, MostOfItsLife = 0.8f;

    /// Looks at the words of `group` now, over `who`, after a frame of `Engine::Time().DeltaTime()`.
    void Watch(const Korvex::Combat::FlyingTextGroup& group, const std::string& who, const std::string& where) {
        const float dt = Engine::Time().DeltaTime();
        for (const auto& item : group.FlyingTexts) {
            if (!item) continue;
            const bool seen = item->IsActiveAndEnabled() && item->GlyphsOnScreen() && item->WorldText &&
                              item->WorldText->Color.a >= 0.99f;
            const auto watched = Words_.find(item.Get());
            if (seen) {
                Word& word = Words_[item.Get()];
                if (watched == Words_.end()) word = {item->WorldText->PlainText(), who, item->ShowingSeconds()};
                word.Seen += dt;
                continue;
            }
            if (watched == Words_.end()) continue;
            // A word that one figure's fall ends, or a lingering one that a friend came to stand nearer, ends by rule.
            if (!item->GaveWay()) Ended(watched->second, where);
            Words_.erase(watched);
        }
    }

    /// Every word seen that ended, and how long it was seen, shortest first.
    std::vector<float> SeenFor() const {
        std::vector<float> seen = SeenFor_;
        std::ranges::sort(seen);
        return seen;
    }
    /// Those seen for less than they needed, as "who: word, seen s of s at where".
    const std::vector<std::string>& Unread() const { return Unread_; }
    /// How many words that ended were seen.
    int Ended() const { return static_cast<int>(SeenFor_.size()); }

private:
    struct Word {
        std::string Said, Who;
        float Life = 0, Seen = 0;
    };
    void Ended(const Word& word, const std::string& where) {
        SeenFor_.push_back(word.Seen);
        // Its first frames are hidden while its place is found, and a frame is lost to where the watch begins.
        const float needed = std::min(Readable, word.Life * MostOfItsLife) - 0.04f;
        if (word.Seen < needed)
            Unread_.push_back(fmt::format("{}: \"{}\", seen {:.2f} s of {:.2f} s, {} at {:.2f} s", word.Who, word.Said,
                                          word.Seen, word.Life, where, Engine::Time().ScaledTime()));
    }
    std::map<const Korvex::Combat::FlyingText*, Word> Words_;
    std::vector<float> SeenFor_;
    std::vector<std::string> Unread_;
};

}  // namespace Testing
