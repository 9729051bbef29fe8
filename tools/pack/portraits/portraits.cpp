#include "pack/portraits/portraits.h"

#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/draw_list.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "pack/content_build.h"

namespace Pack {
namespace {

using namespace Engine;

/// `Bust` is the head and shoulders of a figure with a bone named "Head"; `BustAndHeld` is that and whatever the figure
/// holds beside them, such as a staff's head, for a figure whose bust would cut it; anything else is shown whole.
ENGINE_ENUM(Framing, Bust, BustAndHeld, Whole);

struct Recipe {
    static void Describe(Type<Recipe>& type) {
        type.Field("Of", &Recipe::Subject, Required);
        type.Field("Stage", &Recipe::Stage);
        type.Field("Frame", &Recipe::Frame);
        type.Field("Size", &Recipe::Size);
        type.Field("Turn", &Recipe::Turn);
        type.Field("Zoom", &Recipe::Zoom);
        type.Field("Offset", &Recipe::Offset);
    }

    std::shared_ptr<Template> Subject;
    /// Holds the camera, whose rotation is kept and whose position is worked out.
    std::shared_ptr<Template> Stage = Assets().Get<Template>("Portraits/Stage");
    Framing Frame = Framing::Bust;
    Vec2i Size{256};
    /// Degrees from facing the camera, towards the picture's right.
    float Turn = -20.0f;
    float Zoom = 1.0f;
    /// Moves the camera, in world units.
    Vec2 Offset;
};

template <class T>
std::string_view BytesOf(std::span<const T> values) {
    return {reinterpret_cast<const char*>(values.data()), values.size_bytes()};
}

/// What the subject would draw, in its present pose.
DrawList DrawingOf(const SceneObject& subject) {
    DrawList list({}, {});
    for (const Renderer* renderer : subject.GetComponentsInChildren<Renderer>()) {
        if (renderer->Enabled() && !renderer->WorldBounds().IsEmpty()) list.Add(*renderer, {});
    }
    list.Finish();
    return list;
}

/// Calls `visit` with every vertex that the subject draws, as seen along `view`.
template <class Visit>
void ForEachVertexInView(const DrawList& drawing, Quat view, Visit visit) {
    const Quat toView = glm::inverse(view);
    for (const DrawList::Call& call : drawing.Calls()) {
        if (!call.Shape) continue;
        for (const DrawList::Instance& instance : std::span(drawing.Instances()).subspan(call.First, call.Count)) {
            for (const Vertex& vertex : call.Shape->Geometry().Vertices) {
                const Mat4& matrix = call.Joints.empty() ? instance.Matrix : call.Joints[vertex.Joints.x];
                visit(toView * Vec3(matrix * Vec4(vertex.Position, 1.0f)));
            }
        }
    }
}

/// The box around every vertex, as seen along `view`.
Bounds BoundsInView(const DrawList& drawing, Quat view) {
    Bounds bounds;
    ForEachVertexInView(drawing, view, [&](Vec3 seen) { bounds.Include(seen); });
    return bounds;
}

/// The highest point, as seen along `view`, of whatever lies within `halfWidth` across of `over`: what stands on a
/// head, and not the weapon held high beside it.
float TopOver(const DrawList& drawing, Quat view, Vec3 over, float halfWidth) {
    float top = std::numeric_limits<float>::lowest();
    ForEachVertexInView(drawing, view, [&](Vec3 seen) {
        if (std::abs(seen.x - over.x) <= halfWidth) top = std::max(top, seen.y);
    });
    return top;
}

/// The box, as seen along `view`, around whatever lies between the heights `low` and `high`, kept at the depth
/// `depth`: what a figure holds beside its head and shoulders, and not what hangs below them.
Bounds BetweenHeights(const DrawList& drawing, Quat view, float low, float high, float depth) {
    Bounds bounds;
    ForEachVertexInView(drawing, view, [&](Vec3 seen) {
        if (seen.y >= low && seen.y <= high) bounds.Include(Vec3(seen.x, seen.y, depth));
    });
    return bounds;
}

void Aim(Camera& camera, const Recipe& recipe, const SceneObject& subject, const DrawList& drawing) {
    constexpr float BustHeight = 0.92f;
    constexpr float HeadAboveItsBone = 0.15f;
    constexpr float HeadHalfWidth = 0.3f;
    // A hat, a plume or a halo up to this much over the head's share of the picture is framed whole; anything taller
    // would shrink the face.
    constexpr float MostAboveTheHead = 0.45f;
    constexpr float Margin = 1.12f;
    // Clear space over the top of the head, or of what stands on it, as a share of the picture's height: a card's rim
    // or a cell's rounded corner may lie over the picture's edge, and the head must not touch it.
    constexpr float HeadRoom = 0.08f;

    const Quat view = camera.Owner().Rotation();
    Bounds shown = BoundsInView(drawing, view);
    const SceneObject* head = subject.FindDescendant("Head");
    if (head && recipe.Frame != Framing::Whole) {
        const float scale = head->WorldScale().y;
        const Vec3 middle = glm::inverse(view) * head->TransformPoint(Axis::Up * HeadAboveItsBone);
        shown = Bounds::Around(middle, Vec3(0.0f, BustHeight * scale, 0.0f));
        const float highest = shown.Max.y + MostAboveTheHead * scale;
        const float crown = TopOver(drawing, view, middle, HeadHalfWidth * scale);
        shown.Include(Vec3(middle.x, std::min(crown, highest), middle.z));
        if (recipe.Frame == Framing::BustAndHeld) {
            const Bounds held = BetweenHeights(drawing, view, shown.Min.y, highest, middle.z);
            shown.Include(held);
        }
    }
    const float aspect = static_cast<float>(recipe.Size.x) / static_cast<float>(recipe.Size.y);
    const float half = std::max(shown.Extents().y, shown.Extents().x / aspect) * Margin / recipe.Zoom;
    const float distance = half / std::tan(glm::radians(camera.FieldOfView) * 0.5f);
    // Raised, rather than drawn smaller, where the margin leaves the head too little room: the shoulders give way.
    Vec3 middle = shown.Center() + Vec3(recipe.Offset, 0.0f);
    middle.y += std::max(0.0f, shown.Max.y + HeadRoom * 2.0f * half - (middle.y + half));
    camera.Owner().SetPosition(view * (middle + Vec3(0.0f, 0.0f, -distance)));
}

/// Changes whenever the picture would.
std::string Fingerprint(ContentBuild& build, const DataNode& source, const Recipe& recipe, const DrawList& drawing) {
    DataNode stage = DataNode::Map({}, source.Place);
    stage.Set("Use", recipe.Stage->Address());
    std::string inputs = source.Encode() + build.Definitions.Expand(stage).Encode();
    inputs += BytesOf(std::span(drawing.Instances()));
    for (const DrawList::Call& call : drawing.Calls()) {
        if (call.Shape) inputs += BytesOf(std::span(call.Shape->Geometry().Vertices));
        if (call.Surface->Shader) inputs += call.Surface->Shader->Source();
        inputs += BytesOf(call.Joints);
    }
    return inputs;
}

std::string FileOf(const DataNode& source) {
    return "portraits/" + source.Key + ".png";
}

void Render(ContentBuild& build, const DataNode& source) {
    const auto recipe = build.Read<Recipe>(source);
    if (!recipe.Subject) return;
    if (!recipe.Stage || !recipe.Stage->Root().GetComponentInChildren<Camera>()) {
        return build.Mistakes.Error(source, "the portrait's stage has no camera");
    }
    if (recipe.Size.x < 1 || recipe.Size.y < 1 || recipe.Zoom <= 0.0f) {
        return build.Mistakes.Error(source, "a portrait's Size and Zoom must be above 0");
    }

    SceneObject& stage = Instantiate(*recipe.Stage);
    SceneObject& subject = Instantiate(*recipe.Subject, &stage);
    subject.SetLocalRotation(FromEuler({0.0f, 180.0f - recipe.Turn, 0.0f}));
    for (ContactShadow* shadow : subject.GetComponentsInChildren<ContactShadow>()) shadow->SetEnabled(false);
    // Its animator puts it in the first pose of its first state.
    App().Step(0.0);
    App().BeforeDrawing.Raise();

    const DrawList drawing = DrawingOf(subject);
    Camera& camera = *stage.GetComponentInChildren<Camera>();
    Aim(camera, recipe, subject, drawing);
    build.Output.GenerateNow("files/" + FileOf(source), Fingerprint(build, source, recipe, drawing), source.Place,
                             [&] { return TakePicture(camera, recipe.Size).EncodePng(); });
    stage.Destroy();
    App().Step(0.0);
}

}  // namespace

void BuildPortraits(ContentBuild& build) {
    std::vector<DataNode> sources = build.Definitions.Take("Portrait");
    if (sources.empty()) return;
    // The sprites come first, since a subject may link to its own portrait.
    for (DataNode& source : sources) {
        DataNode sprite = DataNode::Map("Sprite", source.Place);
        if (source.Find("Labels")) sprite.Set("Labels", source.Take("Labels"));
        sprite.Set("File", FileOf(source));
        build.Definitions.Add(source.Key, std::move(sprite));
    }
    build.Publish();
    for (const DataNode& source : sources) Render(build, source);
}

}  // namespace Pack
