// The story's people and the company's heroes, as each screen shows them: one name and one figure for each person on
// every screen, the same colours from the front as from behind, no two heroes, nor a hero or one of the town's people
// and a foe, who look alike, and no recruit who takes a title of the town's people.
#include <map>
#include <set>

#include "combat/simulation/encounters/encounter.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "dialogue/dialogue_box.h"
#include "economy/daily_login/daily_login_system.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/text.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/model.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/figure_models.h"
#include "support/hub_fixture.h"
#include "support/portrait_sources.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;
using Studio::Presentation::Localised;

std::string AddressOf(const std::shared_ptr<Engine::Sprite>& sprite) {
    return sprite ? sprite->Address() : "(none)";
}

using Testing::ModelOf;

/// The figure that each picture is rendered from, as the content's sources write it: the game keeps only the image.
const std::map<std::string, std::string>& PictureSubjects() {
    static const std::map<std::string, std::string> subjects = [] {
        std::map<std::string, std::string> found;
        for (const auto& [key, entry] : Testing::PortraitSources()) {
            if (const Engine::DataNode* of = entry.Find("Of")) found[key] = of->Text;
        }
        return found;
    }();
    return subjects;
}

/// The model that a picture shows.
std::string ModelInPicture(const std::string& picture) {
    const auto found = PictureSubjects().find(picture);
    return found == PictureSubjects().end() ? "(picture " + picture + " has no figure)" : ModelOf(found->second);
}

/// The model that a battle's visual draws, in every pose: idle, walking and striking play on the one figure.
std::string ModelInBattle(const std::string& visual) {
    return ModelOf(visual);
}

/// Where one person is shown, and the model that the place draws.
struct Sighting {
    std::string Screen, Model;
};

/// The months of the daily calendar, each of which gives a hero.
std::vector<std::shared_ptr<Economy::DailyLoginMonth>> CalendarMonths() {
    const auto master = Engine::Assets().Get<Economy::DailyLoginMaster>("DailyLogin/Master");
    EXPECT_TRUE(master);
    std::vector<std::shared_ptr<Economy::DailyLoginMonth>> months;
    for (const auto& month : master ? master->Months : months) {
        EXPECT_TRUE(month && month->CharacterReward);
        if (month && month->CharacterReward) months.push_back(month);
    }
    return months;
}

class Cast : public Testing::HubFixture {
protected:
    CharacterFactory& Factory() { return CoreManager::Require<CharacterFactory>(); }

    /// Every person of the cast by the key of their shown name: the dialogues' speakers, the tutorial's party, the
    /// starting roster and the heroes that the daily calendar gives, with each place that shows them.
    std::map<std::string, std::vector<Sighting>> Sightings() {
        std::map<std::string, std::vector<Sighting>> people;
        const auto speakers = Engine::Assets().Get<Studio::Dialogue::DialogueCharacterDatabase>("Dialogue/Speakers");
        EXPECT_TRUE(speakers);
        auto* dialogue = CoreManager::Dialogue();
        for (const auto& speaker :
             speakers ? speakers->Characters : std::vector<Studio::Dialogue::DialogueCharacter>{}) {
            auto& seen = people[speaker.InterfaceNameLocID];
            const std::string portrait = AddressOf(Await(dialogue->SpeakerPortraitAsync(speaker.EditorName)));
            seen.push_back({speaker.EditorName + "'s dialogue portrait", ModelInPicture(portrait)});
            if (!speaker.ThumbOverride.empty()) {
                const std::string thumb = "thumbnail_" + Engine::ToLower(speaker.ThumbOverride);
                seen.push_back({speaker.EditorName + "'s dialogue thumbnail", ModelInPicture(thumb)});
            }
        }
        // The mission card shows the one who hands the mission out, or the one it is about.
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (Engine::Assets().ClassAt(address) != "Encounter") continue;
            const auto encounter = Engine::Assets().Get<Combat::Encounter>(address);
            if (!encounter || encounter->Questgiver.empty()) continue;
            const std::optional<std::string> name = dialogue->SpeakerNameKey(encounter->Questgiver);
            EXPECT_TRUE(name) << address << " is handed out by an unknown '" << encounter->Questgiver << "'";
            if (!name) continue;
            const std::string portrait = AddressOf(Await(dialogue->SpeakerPortraitAsync(encounter->Questgiver)));
            people[*name].push_back({address + "'s card", ModelInPicture(portrait)});
        }
        const auto showHero = [&](const std::string& name, const CharacterInstanceData& hero,
                                  const std::string& where) {
            auto& seen = people[name];
            seen.push_back(
                {where + " in battle", ModelInBattle(hero.VisualAssetReferences.DefaultReference.Address())});
            seen.push_back({where + "'s card", ModelInPicture(AddressOf(Await(hero.AsyncGetThumb())))});
            seen.push_back({where + "'s portrait", ModelInPicture(AddressOf(Await(hero.AsyncGetPortrait())))});
        };
        for (const char* address :
             {"Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mayoress"}) {
            const auto member = Engine::Assets().Get<ScriptableCharacterInitData>(address);
            EXPECT_TRUE(member) << address;
            if (!member) continue;
            const auto hero = Await(Factory().AsyncGenerateInstanceData(member, 0));
            EXPECT_TRUE(hero) << address;
            if (hero) showHero(member->Name, *hero, address);
        }
        for (const auto& month : CalendarMonths()) {
            const auto hero = Await(Factory().AsyncGenerateInstanceData(month->CharacterReward, 0));
            EXPECT_TRUE(hero) << month->ID;
            if (hero) showHero(month->CharacterReward->Name, *hero, "the calendar's hero of " + month->ID);
        }
        auto& roster = CoreManager::Require<CharacterCollection>();
        Await(roster.InitialisedWaitHandle.WaitAsync());
        for (const auto& hero : roster.CharacterList()) {
            showHero(hero->InitData->Name.Value(), *hero, "the roster's " + hero->InitData->Name.Value());
        }
        return people;
    }
};

TEST_F(Cast, EachPersonHasOneFigureOnEveryScreenAndNoTwoShareOne) {
    const auto people = Sightings();
    for (const std::string name : {"SPEAKER_MAYORESS", "SPEAKER_PRIESTESS", "SPEAKER_MENTOR", "NAME_CLASS_MERCENARY_1",
                                   "NAME_CLASS_GUNSLINGER_1"}) {
        EXPECT_TRUE(people.contains(name)) << name << " is shown nowhere";
    }
    std::map<std::string, std::string> wornBy;
    for (const auto& [name, seen] : people) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(seen.empty());
        for (const Sighting& each : seen) {
            EXPECT_EQ(each.Model, seen.front().Model) << each.Screen << " differs from " << seen.front().Screen;
        }
        const auto [other, fresh] = wornBy.emplace(seen.front().Model, name);
        EXPECT_TRUE(fresh) << seen.front().Model << " is worn by " << name << " and " << other->second;
    }
}

/// The name keys that a recruit of each hero class may be given, and the figure that each wears, plain or sworn.
struct RecruitPool {
    std::set<std::string> Names;
    std::map<std::string, std::string> WornBy;
};

RecruitPool TheRecruitPool() {
    RecruitPool pool;
    auto* texts = CoreManager::Loc();
    const auto wear = [&](const std::string& visual, const std::string& name) {
        if (pool.Names.contains(name)) pool.WornBy.emplace(ModelInBattle(visual), name);
    };
    std::vector<std::shared_ptr<FactionData>> factions;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) == "FactionData")
            factions.push_back(Engine::Assets().Get<FactionData>(address));
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || !data->IsHero || data->IsFTUE) continue;
        const auto names = texts->GetKeysThatStartWith("NAME_" + Engine::ToUpper(data->ID));
        pool.Names.insert(names.begin(), names.end());
        // The class's own figure is its first name's.
        if (!names.empty())
            wear(std::string(data->VisualAssetReferences.DefaultReference.Address()), data->ID + "'s first name");
        for (const HeroLook& look : data->Looks) wear(std::string(look.Visual.DefaultReference.Address()), look.Name);
    }
    for (const auto& faction : factions) {
        for (const ClassFactionSet& each : faction ? faction->ClassOverrides : std::vector<ClassFactionSet>{}) {
            if (!each.OverrideData) continue;
            const std::string first(each.OverrideData->VisualAssetReferences.DefaultReference.Address());
            if (!first.empty()) pool.WornBy.emplace(ModelInBattle(first), each.Class + "'s first name, sworn");
            for (const HeroLook& look : each.OverrideData->Looks)
                wear(std::string(look.Visual.DefaultReference.Address()), look.Name);
        }
    }
    return pool;
}

// A hero that the calendar gives joins whatever the roster holds, so it is a person of its own: no recruit can bear
// its name or wear its figure, or a second of it would stand beside the first. And no two people of the cast or the
// recruits bear one shown name under two keys, in any language.
TEST_F(Cast, AHeroThatTheCalendarGivesIsNoRecruitAndNoTwoPeopleShareAName) {
    const RecruitPool pool = TheRecruitPool();
    ASSERT_GE(pool.Names.size(), 50u);
    const auto people = Sightings();
    for (const auto& month : CalendarMonths()) {
        const std::string& name = month->CharacterReward->Name;
        SCOPED_TRACE(month->ID);
        EXPECT_FALSE(pool.Names.contains(name)) << "a recruit may be given the name " << name;
        ASSERT_TRUE(people.contains(name));
        const std::string& figure = people.at(name).front().Model;
        const auto worn = pool.WornBy.find(figure);
        EXPECT_TRUE(worn == pool.WornBy.end()) << name << " wears the figure of the recruit " << worn->second;
    }
    auto* texts = CoreManager::Loc();
    std::set<std::string> keys(pool.Names);
    for (const auto& [name, seen] : people) keys.insert(name);
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        std::map<std::string, std::string> keyOf;
        for (const std::string& key : keys) {
            const auto [other, fresh] = keyOf.emplace(Localised(key), key);
            EXPECT_TRUE(fresh) << key << " and " << other->second << " are both \"" << other->first << "\"";
        }
    }
    texts->SetLanguage(Language::English);
}

// A class name takes a woman's form for the names that the factory lists as women's. The names that wear their class's
// own figure wear one body, the first name's, so they are all of the first name's sex: a woman's name added to a class
// without being listed makes "Pistolero" of her, and a man's name among a class of women is a man in a woman's body.
TEST_F(Cast, TheNamesThatWearTheirClasssFigureAreAllListedAsTheFirstNameIs) {
    auto* texts = CoreManager::Loc();
    int names = 0, women = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || !data->IsHero || data->IsFTUE) continue;
        Await(Factory().AsyncLoadClassData(data->ID));
        const auto keys = texts->GetKeysThatStartWith("NAME_" + Engine::ToUpper(data->ID));
        ASSERT_GE(keys.size(), 12u) << data->ID;
        const std::string own(data->VisualAssetReferences.GetRef().Address());
        EXPECT_EQ(Factory().FigureOf(data->ID, "", keys.front()), own) << keys.front() << " is not the class's first";
        for (const std::string& name : keys) {
            ++names;
            women += Factory().IsWomansName(name);
            if (Factory().FigureOf(data->ID, "", name) != own) continue;
            EXPECT_EQ(Factory().IsWomansName(name), Factory().IsWomansName(keys.front()))
                << name << " (\"" << Localised(name) << "\") wears the figure of " << keys.front();
        }
    }
    EXPECT_GE(names, 9 * 12);
    EXPECT_GT(women, names / 3);
    for (const std::string& name : Factory().FeminineNames) {
        EXPECT_FALSE(Localised(name).empty()) << name << " is no name";
    }
}

// From behind, as the battle first shows a hero, and from the front, as on the hero's cards and after a move, a figure
// wears the same colours: the one colour that marks it from behind shows on its front too.
struct View {
    std::vector<Engine::Color> Cells;
};

/// What is seen of the model at rest from straight in front or behind, a colour per small square, nearest first; of
/// its upper half alone, the head and shoulders that the cards show, when asked.
View Seen(const Engine::MeshData& mesh, bool fromFront, bool upperHalf = false) {
    constexpr float Cell = 0.02f;
    const Engine::Bounds bounds = mesh.ComputeBounds();
    const int columns = static_cast<int>((bounds.Max.x - bounds.Min.x) / Cell) + 1;
    const int rows = static_cast<int>((bounds.Max.y - bounds.Min.y) / Cell) + 1;
    std::vector<float> depth(static_cast<size_t>(columns * rows), std::numeric_limits<float>::max());
    View view{std::vector<Engine::Color>(depth.size(), Engine::Color(0.0f))};
    for (size_t index = 0; index + 2 < mesh.Indices.size(); index += 3) {
        std::array<Engine::Vec3, 3> corner;
        for (int k = 0; k < 3; ++k) {
            const Engine::Vec3& at = mesh.Vertices[mesh.Indices[index + k]].Position;
            corner[k] = {(at.x - bounds.Min.x) / Cell, (at.y - bounds.Min.y) / Cell, fromFront ? -at.z : at.z};
        }
        const Engine::Color tint = mesh.Vertices[mesh.Indices[index]].Tint;
        const auto edge = [](const Engine::Vec3& a, const Engine::Vec3& b, float x, float y) {
            return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        };
        const float area = edge(corner[0], corner[1], corner[2].x, corner[2].y);
        if (std::abs(area) < 1e-6f) continue;
        const int left = std::max(0, static_cast<int>(std::min({corner[0].x, corner[1].x, corner[2].x})));
        const int right = std::min(columns - 1, static_cast<int>(std::max({corner[0].x, corner[1].x, corner[2].x})));
        const int bottom = std::max(0, static_cast<int>(std::min({corner[0].y, corner[1].y, corner[2].y})));
        const int top = std::min(rows - 1, static_cast<int>(std::max({corner[0].y, corner[1].y, corner[2].y})));
        for (int y = bottom; y <= top; ++y) {
            for (int x = left; x <= right; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float w0 = edge(corner[1], corner[2], px, py) / area,
                            w1 = edge(corner[2], corner[0], px, py) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * corner[0].z + w1 * corner[1].z + w2 * corner[2].z;
                const size_t cell = static_cast<size_t>(y * columns + x);
                if (z >= depth[cell]) continue;
                depth[cell] = z;
                view.Cells[cell] = tint;
            }
        }
    }
    if (upperHalf)
        view.Cells.erase(view.Cells.begin(), view.Cells.begin() + static_cast<ptrdiff_t>((rows / 2) * columns));
    std::erase_if(view.Cells, [](const Engine::Color& colour) { return colour.a == 0.0f; });
    return view;
}

/// Neither grey, black nor white.
bool Chromatic(const Engine::Color& colour) {
    const float high = std::max({colour.r, colour.g, colour.b}), low = std::min({colour.r, colour.g, colour.b});
    return high >= 0.3f && (high - low) / high >= 0.4f;
}

/// The colour with its shading taken out: a face in shadow is the same cloth as one in the light.
Engine::Vec3 Hue(const Engine::Color& colour) {
    return Engine::Vec3(colour) / std::max({colour.r, colour.g, colour.b, 1e-3f});
}

float ShareNear(const View& view, const Engine::Color& colour) {
    const auto near = std::ranges::count_if(view.Cells, [&](const Engine::Color& each) {
        return Chromatic(each) && glm::distance(Hue(each), Hue(colour)) < 0.1f;
    });
    return view.Cells.empty() ? 0.0f : static_cast<float>(near) / static_cast<float>(view.Cells.size());
}

/// The model at rest without its face and hands, which every figure shows alike.
Engine::MeshData Clothed(const Engine::ModelData& model) {
    Engine::MeshData mesh;
    for (const Engine::ModelPart& part : model.Parts) {
        if (part.Name != "Head" && part.Name != "HandR" && part.Name != "HandL") mesh.Append(part.Geometry);
    }
    return mesh;
}

TEST_F(Cast, AFigureShowsTheColourThatMarksItFromBehindOnItsFrontToo) {
    std::set<std::string> models;
    for (const auto& [name, seen] : Sightings()) models.insert(seen.front().Model);
    // And every look that a recruit can wear.
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || !data->IsHero) continue;
        models.insert(ModelInBattle(data->VisualAssetReferences.DefaultReference.Address()));
        for (const HeroLook& look : data->Looks) models.insert(ModelInBattle(look.Visual.DefaultReference.Address()));
    }
    for (const std::string& address : models) {
        SCOPED_TRACE(address);
        const auto model = Engine::Assets().Get<Engine::Model>(address);
        ASSERT_TRUE(model);
        const Engine::MeshData clothed = Clothed(model->Data());
        const View back = Seen(clothed, false), front = Seen(clothed, true, true);
        // The colour that covers most of the back, among those that are not grey, black or white.
        std::optional<Engine::Color> mark;
        float most = 0.0f;
        std::vector<Engine::Color> candidates;
        for (const Engine::Color& each : back.Cells) {
            if (Chromatic(each) && std::ranges::find(candidates, each) == candidates.end()) candidates.push_back(each);
        }
        for (const Engine::Color& candidate : candidates) {
            if (const float share = ShareNear(back, candidate); share > most) most = share, mark = candidate;
        }
        // A touch of colour from behind, a belt or a glove, need not be worn on the front.
        if (!mark || most < 0.15f) continue;
        EXPECT_GE(ShareNear(front, *mark), 0.04f)
            << fmt::format("#{:02x}{:02x}{:02x} covers {:.0f}% of the back and {:.0f}% of the front",
                           static_cast<int>(mark->r * 255), static_cast<int>(mark->g * 255),
                           static_cast<int>(mark->b * 255), most * 100, ShareNear(front, *mark) * 100);
    }
}

// Two figures look alike when they stand in the same outline and wear near colours, seen from the front as on the
// cards and from behind as the battle first shows its heroes. Each is drawn at rest into one frame of squares, so that
// a broader build, a hood, a hat or a weapon of its own changes squares just as a colour of its own does.
struct Likeness {
    static constexpr float Cell = 0.05f, Left = -1.6f, Width = 3.2f, Height = 3.4f;
    static constexpr int Columns = static_cast<int>(Width / Cell), Rows = static_cast<int>(Height / Cell);
    std::vector<std::optional<Engine::Color>> Front, Back;
};

Likeness Drawn(const Engine::ModelData& model) {
    Engine::MeshData mesh;
    for (const Engine::ModelPart& part : model.Parts) mesh.Append(part.Geometry);
    Likeness likeness;
    for (bool fromFront : {true, false}) {
        auto& cells = fromFront ? likeness.Front : likeness.Back;
        cells.assign(Likeness::Columns * Likeness::Rows, std::nullopt);
        std::vector<float> depth(cells.size(), std::numeric_limits<float>::max());
        for (size_t index = 0; index + 2 < mesh.Indices.size(); index += 3) {
            std::array<Engine::Vec3, 3> corner;
            for (int k = 0; k < 3; ++k) {
                const Engine::Vec3& at = mesh.Vertices[mesh.Indices[index + k]].Position;
                // Seen from behind, the figure's right is on the left.
                corner[k] = {((fromFront ? at.x : -at.x) - Likeness::Left) / Likeness::Cell, at.y / Likeness::Cell,
                             fromFront ? -at.z : at.z};
            }
            const auto edge = [](const Engine::Vec3& a, const Engine::Vec3& b, float x, float y) {
                return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            };
            const float area = edge(corner[0], corner[1], corner[2].x, corner[2].y);
            if (std::abs(area) < 1e-6f) continue;
            const int left = std::max(0, static_cast<int>(std::min({corner[0].x, corner[1].x, corner[2].x})));
            const int right =
                std::min(Likeness::Columns - 1, static_cast<int>(std::max({corner[0].x, corner[1].x, corner[2].x})));
            const int bottom = std::max(0, static_cast<int>(std::min({corner[0].y, corner[1].y, corner[2].y})));
            const int top =
                std::min(Likeness::Rows - 1, static_cast<int>(std::max({corner[0].y, corner[1].y, corner[2].y})));
            for (int y = bottom; y <= top; ++y) {
                for (int x = left; x <= right; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float w0 = edge(corner[1], corner[2], px, py) / area,
                                w1 = edge(corner[2], corner[0], px, py) / area, w2 = 1.0f - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float z = w0 * corner[0].z + w1 * corner[1].z + w2 * corner[2].z;
                    const size_t cell = static_cast<size_t>(y * Likeness::Columns + x);
                    if (z >= depth[cell]) continue;
                    depth[cell] = z;
                    cells[cell] = mesh.Vertices[mesh.Indices[index]].Tint;
                }
            }
        }
    }
    return likeness;
}

/// What a glance takes in of a side of a figure, or of a picture: blocks, each with the share of it that the figure
/// covers and the mean colour there.
struct Glance {
    std::vector<float> Cover;
    std::vector<Engine::Vec3> Colour;
};

/// One side of a figure in blocks of four squares by four.
Glance Glanced(const std::vector<std::optional<Engine::Color>>& cells) {
    constexpr int Block = 4, Columns = Likeness::Columns / Block, Rows = Likeness::Rows / Block;
    Glance glance{std::vector<float>(Columns * Rows, 0.0f), std::vector<Engine::Vec3>(Columns * Rows)};
    for (int y = 0; y < Rows * Block; ++y) {
        for (int x = 0; x < Columns * Block; ++x) {
            const auto& cell = cells[static_cast<size_t>(y * Likeness::Columns + x)];
            if (!cell) continue;
            const size_t block = static_cast<size_t>((y / Block) * Columns + x / Block);
            glance.Cover[block] += 1.0f;
            glance.Colour[block] += Engine::Vec3(*cell);
        }
    }
    for (size_t block = 0; block < glance.Cover.size(); ++block) {
        if (glance.Cover[block] > 0) glance.Colour[block] /= glance.Cover[block];
        glance.Cover[block] /= static_cast<float>(Block * Block);
    }
    return glance;
}

/// A face of the turn bar: the figure's thumbnail, which a slot shows whole, in eight blocks by eight, what is seen of
/// the figure alone, lit as the picture is; mirrored as the bar's row shows a foe.
Glance FaceGlanced(const Engine::Bitmap& picture, bool mirrored) {
    constexpr int Blocks = 8;
    Glance glance{std::vector<float>(Blocks * Blocks, 0.0f), std::vector<Engine::Vec3>(Blocks * Blocks)};
    for (int y = 0; y < picture.Size.y; ++y) {
        for (int x = 0; x < picture.Size.x; ++x) {
            const Engine::Pixel pixel = picture.At(mirrored ? picture.Size.x - 1 - x : x, y);
            const size_t block =
                static_cast<size_t>((y * Blocks / picture.Size.y) * Blocks + x * Blocks / picture.Size.x);
            // Premultiplied, so that the sum over the alpha is the mean colour of what covers the block.
            glance.Cover[block] += static_cast<float>(pixel.a) / 255.0f;
            glance.Colour[block] += Engine::Vec3(pixel.r, pixel.g, pixel.b) / 255.0f;
        }
    }
    const float perBlock = static_cast<float>(picture.Size.x * picture.Size.y) / (Blocks * Blocks);
    for (size_t block = 0; block < glance.Cover.size(); ++block) {
        if (glance.Cover[block] > 0) glance.Colour[block] /= glance.Cover[block];
        glance.Cover[block] /= perBlock;
    }
    return glance;
}

/// Whether a glance takes two colours for one: their tints count, and their lightness counts half, since a white robe
/// and a cream one are both pale in the battle's light.
bool Near(const Engine::Vec3& a, const Engine::Vec3& b) {
    const auto lightness = [](const Engine::Vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    const float la = lightness(a), lb = lightness(b);
    const Engine::Vec3 tintA = a - Engine::Vec3(la), tintB = b - Engine::Vec3(lb);
    return std::hypot(0.5f * (la - lb), glm::distance(tintA, tintB)) < 0.16f;
}

/// The share of the blocks that either of each pair of glances fills where the other fills far less or shows a colour
/// that a glance tells from its own.
float Difference(std::initializer_list<std::pair<Glance, Glance>> pairs) {
    int filled = 0, differing = 0;
    for (const auto& [x, y] : pairs) {
        for (size_t block = 0; block < x.Cover.size(); ++block) {
            if (std::max(x.Cover[block], y.Cover[block]) < 0.25f) continue;
            ++filled;
            if (std::abs(x.Cover[block] - y.Cover[block]) > 0.5f || !Near(x.Colour[block], y.Colour[block]))
                ++differing;
        }
    }
    return filled ? static_cast<float>(differing) / static_cast<float>(filled) : 0.0f;
}

/// Of two figures from the front and from behind.
float Difference(const Likeness& a, const Likeness& b) {
    return Difference({{Glanced(a.Front), Glanced(b.Front)}, {Glanced(a.Back), Glanced(b.Back)}});
}

/// The model of every look that a hero of the roster can wear, and of every foe, each with what wears it; and the name
/// of the hero who wears each look, plain or sworn to a faction.
struct Figures {
    std::map<std::string, std::string> Heroes, Foes, NameOf;
};

Figures FiguresOfTheRosterAndItsFoes() {
    Figures figures;
    const auto addHero = [&](std::string_view visual, const std::string& name) {
        const std::string model = ModelInBattle(std::string(visual));
        figures.Heroes.emplace(model, std::string(visual));
        figures.NameOf.emplace(model, name);
    };
    // The class's own figure, plain or the faction's, is its first name's.
    const auto firstName = [](const std::string& heroClass) { return heroClass + "'s first name"; };
    for (const std::string& address : Engine::Assets().Addresses()) {
        const std::string_view kind = Engine::Assets().ClassAt(address);
        if (kind == "FactionData") {
            if (const auto faction = Engine::Assets().Get<FactionData>(address)) {
                for (const ClassFactionSet& each : faction->ClassOverrides) {
                    if (!each.OverrideData) continue;
                    if (!each.OverrideData->VisualAssetReferences.DefaultReference.Address().empty())
                        addHero(each.OverrideData->VisualAssetReferences.DefaultReference.Address(),
                                firstName(each.Class));
                    for (const HeroLook& look : each.OverrideData->Looks)
                        addHero(look.Visual.DefaultReference.Address(), look.Name);
                }
            }
        }
        if (kind != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || data->IsFTUE) continue;
        const std::string_view visual = data->VisualAssetReferences.DefaultReference.Address();
        if (!data->IsHero) {
            figures.Foes.emplace(ModelInBattle(std::string(visual)), "the foe " + data->ID);
            for (const HeroLook& look : data->Looks)
                figures.Foes.emplace(ModelInBattle(look.Visual.DefaultReference.Address()), "the foe " + look.Name);
            continue;
        }
        addHero(visual, firstName(data->ID));
        for (const HeroLook& look : data->Looks) addHero(look.Visual.DefaultReference.Address(), look.Name);
    }
    return figures;
}

TEST_F(Cast, NoTwoHeroesNorAHeroAndAFoeLookAlike) {
    const auto [heroes, foes, nameOf] = FiguresOfTheRosterAndItsFoes();
    std::map<std::string, Likeness> drawn;
    for (const auto* group : {&heroes, &foes}) {
        for (const auto& [model, who] : *group) {
            const auto asset = Engine::Assets().Get<Engine::Model>(model);
            ASSERT_TRUE(asset) << model << " of " << who;
            drawn.emplace(model, Drawn(asset->Data()));
        }
    }
    EXPECT_GE(heroes.size(), 30u);
    // Two priestesses of one figure who differ only in the colour of their hood and stole differ in a third of their
    // blocks, and a priestess in a rose hood over a pale robe from a foe hooded in red over cream in two fifths: both
    // are taken for one another at a glance.
    constexpr float Apart = 0.4f;
    const auto compare = [&](const std::string& a, const std::string& whoA, const std::string& b,
                             const std::string& whoB) {
        const float difference = Difference(drawn.at(a), drawn.at(b));
        EXPECT_GT(difference, Apart) << whoA << " and " << whoB << " look alike";
    };
    // A hero sworn to a faction and a plain one of the same name share a roster only once the class's names have run
    // out, and then two plain ones share their name and figure too: those two are told apart by the faction's mark.
    for (auto one = heroes.begin(); one != heroes.end(); ++one) {
        for (auto other = std::next(one); other != heroes.end(); ++other) {
            if (nameOf.at(one->first) != nameOf.at(other->first))
                compare(one->first, one->second, other->first, other->second);
        }
        for (const auto& [model, who] : foes) compare(one->first, one->second, model, who);
    }
}

/// The picture that the turn bar shows of each model: its thumbnail, at the size that most devices take.
std::map<std::string, std::string> FacesInTheTurnBar() {
    std::map<std::string, std::string> faces;
    for (const auto& [key, entry] : Testing::PortraitSources()) {
        const Engine::DataNode* of = entry.Find("Of");
        if (of && key.starts_with("thumbnail_") && !key.ends_with("_ld")) faces.emplace(ModelOf(of->Text), key);
    }
    return faces;
}

// The turn bar shows only a head and shoulders, where a hat, a helm or a hood weighs more than the rest of the figure:
// two figures apart in full may bear one face there, as a shieldmaiden under a broad iron cap over pale hair bore the
// foes' shield-bearer's. So the bar's faces are told apart too: a hero's from each foe's, as the row shows a foe and
// as the acting one's place does, and from every other hero's that may share a roster.
TEST_F(Cast, NoTwoFacesOfTheTurnBarLookAlike) {
    const auto [heroes, foes, nameOf] = FiguresOfTheRosterAndItsFoes();
    const auto faces = FacesInTheTurnBar();
    std::map<std::string, std::pair<Glance, Glance>> seen;
    for (const auto* group : {&heroes, &foes}) {
        for (const auto& [model, who] : *group) {
            const auto face = faces.find(model);
            ASSERT_NE(face, faces.end()) << who << " shows no face in the turn bar";
            const auto picture = Engine::Assets().Get<Engine::Sprite>(face->second);
            ASSERT_TRUE(picture) << face->second;
            seen.emplace(model,
                         std::pair{FaceGlanced(picture->Picture(), false), FaceGlanced(picture->Picture(), true)});
        }
    }
    // The shieldmaiden's face under her iron cap differed from the shield-bearer's in less than a fifth of its blocks,
    // and was taken for a foe's. Two heroes of one class share a body and a weapon, so their heads and colours must
    // make that fifth alone: a barbarian's tall iron helm over a short brown beard was taken for his horned brother's
    // helm at a twelfth, and two paladins in one silver helm, one of them under a crown of spikes, at a sixth.
    constexpr float Apart = 0.2f;
    const auto compare = [&](const std::string& a, const std::string& whoA, const std::string& b,
                             const std::string& whoB, bool foe) {
        for (const bool mirrored : foe ? std::vector{false, true} : std::vector{false}) {
            const Glance& other = mirrored ? seen.at(b).second : seen.at(b).first;
            const float difference = Difference({{seen.at(a).first, other}});
            EXPECT_GT(difference, Apart) << whoA << " and " << whoB << " bear one face in the turn bar"
                                         << (mirrored ? ", as its row shows a foe" : "");
        }
    };
    for (auto one = heroes.begin(); one != heroes.end(); ++one) {
        for (auto other = std::next(one); other != heroes.end(); ++other) {
            if (nameOf.at(one->first) != nameOf.at(other->first))
                compare(one->first, one->second, other->first, other->second, false);
        }
        for (const auto& [model, who] : foes) compare(one->first, one->second, model, who, true);
    }
}

// A leader fights as one of his kind, under his own name, and wears a figure of his own: on the board a player picks
// him out of the men he leads at a glance, not by the crown over his bar alone. A region's master reads as its master
// so, and not as one more of the crones or pikemen of her region's missions.
TEST_F(Cast, ALeaderIsToldFromTheMenHeLeadsAtAGlance) {
    for (const std::string leader : {"Enemies/Leaders/DeserterCaptain", "Enemies/Leaders/ThornWarden",
                                     "Enemies/Leaders/DrownedKnight", "Enemies/Leaders/Quartermaster"}) {
        SCOPED_TRACE(leader);
        const auto record = Engine::Assets().Get<ScriptableCharacterInitData>(leader);
        ASSERT_TRUE(record);
        std::shared_ptr<CharacterClassData> kind;
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
            if (auto data = Engine::Assets().Get<CharacterClassData>(address); data && data->ID == record->Class)
                kind = data;
        }
        ASSERT_TRUE(kind) << record->Class;
        const auto look = std::ranges::find(kind->Looks, record->Name, &HeroLook::Name);
        ASSERT_NE(look, kind->Looks.end()) << record->Name << " wears the figure of every " << kind->ID;
        const auto own = Engine::Assets().Get<Engine::Model>(ModelInBattle(look->Visual.DefaultReference.Address()));
        const auto men = Engine::Assets().Get<Engine::Model>(
            ModelInBattle(std::string(kind->VisualAssetReferences.DefaultReference.Address())));
        ASSERT_TRUE(own && men);
        EXPECT_GT(Difference(Drawn(own->Data()), Drawn(men->Data())), 0.4f) << "the leader looks like his men";
    }
}

// The town's people are met in its dialogues and on its mission cards, and fight beside the company in the tutorial: a
// foe who wears the Mayoress's hat, coat and staff reads as the Mayoress turned against it.
TEST_F(Cast, NoneOfTheTownsPeopleLooksLikeAFoe) {
    std::map<std::string, std::string> townsfolk;
    for (const auto& [name, seen] : Sightings()) {
        if (name.starts_with("SPEAKER_")) townsfolk.emplace(seen.front().Model, name);
    }
    EXPECT_GE(townsfolk.size(), 4u);
    const auto foes = FiguresOfTheRosterAndItsFoes().Foes;
    for (const auto& [person, name] : townsfolk) {
        const auto one = Engine::Assets().Get<Engine::Model>(person);
        ASSERT_TRUE(one) << person << " of " << name;
        const Likeness drawn = Drawn(one->Data());
        for (const auto& [model, who] : foes) {
            const auto other = Engine::Assets().Get<Engine::Model>(model);
            ASSERT_TRUE(other) << model << " of " << who;
            EXPECT_GT(Difference(drawn, Drawn(other->Data())), 0.4f) << name << " and " << who << " look alike";
        }
    }
}

// A recruit who wears the white beard, raised sword and brown cloak of the company's old teacher reads as the teacher
// joining the team. So each recruitable hero is told from each person of the story, the town's people and the
// tutorial's party, as heroes are told from each other; one who is that person, in the same figure, is passed by.
TEST_F(Cast, NoRecruitLooksLikeOneOfTheStorysPeople) {
    std::map<std::string, std::string> people;
    for (const auto& [name, seen] : Sightings()) {
        for (const Sighting& sighting : seen) {
            const bool inTutorial =
                sighting.Screen.starts_with("Tutorial/Heroes/") && sighting.Screen.ends_with(" in battle");
            if ((name.starts_with("SPEAKER_") && &sighting == &seen.front()) || inTutorial)
                people.emplace(sighting.Model, name);
        }
    }
    EXPECT_GE(people.size(), 7u);
    const auto [heroes, foes, nameOf] = FiguresOfTheRosterAndItsFoes();
    for (const auto& [person, name] : people) {
        const auto one = Engine::Assets().Get<Engine::Model>(person);
        ASSERT_TRUE(one) << person << " of " << name;
        const Likeness drawn = Drawn(one->Data());
        for (const auto& [model, who] : heroes) {
            if (model == person) continue;
            const auto other = Engine::Assets().Get<Engine::Model>(model);
            ASSERT_TRUE(other) << model << " of " << who;
            // An old mercenary in the teacher's white beard, brown cloak and raised sword differed from him in less
            // than the two fifths of the blocks that two heroes must differ in, and was taken for him joining the team.
            const float difference = Difference(drawn, Drawn(other->Data()));
            EXPECT_GT(difference, 0.4f) << name << " and the recruit " << who << " look alike";
        }
    }
}

// A new profile shows the face of the company's leader, the first hero of its team, as the barracks show that hero:
// one of the player's own heroes, and a look that the avatar picker offers, since the player has seen it.
TEST_F(Cast, ANewProfileShowsTheFaceOfItsTeamsLeader) {
    auto* database = CoreManager::DB();
    const auto profile = database->Get<Studio::Data::Database::ProfileData>();
    const auto heroes = database->Get<CharacterData>();
    ASSERT_TRUE(profile && heroes);
    const std::string avatar = profile->AvatarClass_.Value(), faction = profile->AvatarFaction_.Value();
    const auto face = Await(Factory().GetCharacterImage(CharacterSubObjectTypes::Thumb, avatar, faction));
    ASSERT_TRUE(face);
    const std::string team = heroes->Team.Value();
    const size_t first = team.find_first_not_of('|');
    ASSERT_NE(first, std::string::npos) << "a new profile has no team";
    const int leader = std::stoi(team.substr(first));
    auto& roster = CoreManager::Require<CharacterCollection>();
    Await(roster.InitialisedWaitHandle.WaitAsync());
    const auto list = roster.CharacterList();
    const auto hero =
        std::ranges::find_if(list, [&](const auto& each) { return each->InitData->ID.Value() == leader; });
    ASSERT_NE(hero, list.end()) << "the team's first hero " << leader << " is not in the roster";
    EXPECT_EQ(ModelInPicture(face->Address()), ModelInPicture(AddressOf(Await((*hero)->AsyncGetThumb()))))
        << "the profile shows " << avatar << ", not " << (*hero)->InitData->Name.Value();
    EXPECT_TRUE(heroes->HasSeenCharacter(avatar, faction)) << "the avatar picker does not offer " << avatar;
}

// A recruit's name is a name alone. A title of the town's people, or a word of one of their names, would make a
// stranger of the roster read as one of them: a priestess called "Sister" as the missing sister, a "Dame" as nobility.
TEST_F(Cast, NoRecruitTakesATitleOrANameOfTheStorysPeopleInAnyLanguage) {
    const struct {
        Language Language;
        std::vector<std::string> Titles;
    } languages[] = {
        {Language::English,
         {"Sir", "Dame", "Lady", "Lord", "Sister", "Brother", "Mother", "Father", "Old", "Mayoress", "Mayor"}},
        {Language::German,
         {"Herr", "Frau", "Ritter", "Ritterin", "Schwester", "Bruder", "Mutter", "Vater", "Alte", "Alter",
          "Bürgermeisterin", "Bürgermeister"}},
        {Language::Spanish,
         {"Don", "Doña", "Dama", "Señor", "Señora", "Hermana", "Hermano", "Madre", "Padre", "Viejo", "Vieja",
          "Alcaldesa", "Alcalde"}},
    };
    auto* texts = CoreManager::Loc();
    for (const auto& each : languages) {
        texts->SetLanguage(each.Language);
        std::set<std::string> taken;
        for (const std::string& title : each.Titles) taken.insert(Engine::ToLower(title));
        // The words of the story's people's names that are capitalised: their given names and their titles.
        for (const std::string& key : texts->GetKeysThatStartWith("SPEAKER_")) {
            for (const std::string& word : Engine::Split(Localised(key), ' ')) {
                if (!word.empty() && std::isupper(static_cast<unsigned char>(word.front())))
                    taken.insert(Engine::ToLower(word));
            }
        }
        // The names that a recruit can be given; other texts keyed by names (calendars, articles) are not names.
        std::vector<std::string> names = texts->GetKeysThatStartWith("NAME_CLASS_");
        names.push_back("NAME_DEFAULT");
        for (const std::string& key : names) {
            for (const std::string& word : Engine::Split(Localised(key), ' ')) {
                EXPECT_FALSE(taken.contains(Engine::ToLower(word))) << key << " is \"" << Localised(key) << "\"";
            }
        }
    }
    texts->SetLanguage(Language::English);
}

}  // namespace
}  // namespace Korvex::Characters
