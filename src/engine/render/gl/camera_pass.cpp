/*
 * Draws one camera's view into a rectangle of a framebuffer. `Prepare` comes first: it collects
 * the visible renderers, clears the area and brings the sun's shadow map up to date. `DrawScene`
 * then reads that list, adds the lights and draws opaque calls, sky and translucent calls in this
 * order. Draws go through `Use`, which gives a program the scene's uniforms the first time it is
 * needed. The buffers and the shadow map are shared by all passes, so an upload replaces whatever
 * the one before left there.
 */
#include "engine/render/gl/camera_pass.h"

#include "engine/async/clock.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/renderer.h"

namespace Engine::Gl {
namespace {

constexpr size_t MostLights = 8;
/// Four columns of the matrix, and then the tint.
constexpr GLuint FirstInstanceAttribute = 8;

// Makes attributes 8 to 12 read the five four-float columns of an instance. The start is built
// into the pointers: with `first` at 3, the draw's own instance 0 reads the fourth entry of the
// buffer.
void PointAtInstance(GLuint buffer, int first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint column = 0; column < 5; ++column) {
        const size_t offset = first * sizeof(DrawList::Instance) + column * sizeof(Vec4);
        glEnableVertexAttribArray(FirstInstanceAttribute + column);
        glVertexAttribPointer(FirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Instance),
                              reinterpret_cast<const void*>(offset));
        // Moves on once for each instance and not for each vertex.
        glVertexAttribDivisor(FirstInstanceAttribute + column, 1);
    }
}

const Atmosphere& AtmosphereOf(const Camera& camera) {
    if (camera.Atmosphere) return *camera.Atmosphere;
    return Rendering().Atmosphere ? *Rendering().Atmosphere : Global<Atmosphere>();
}

}  // namespace

/// What all passes reuse.
struct CameraPass::Buffers {
    Buffers() {
        glGenBuffers(1, &Instances);
        // The corners reach to 3 so that the slanted side passes through (1, 1) and the triangle
        // just covers the square from -1 to 1.
        Screen.SetGeometry({{{{-1, -1, 1}}, {{-1, 3, 1}}, {{3, -1, 1}}}, {0, 1, 2}});
    }
    ~Buffers() { glDeleteBuffers(1, &Instances); }

    GLuint Instances = 0;
    std::unique_ptr<Geometry> Quads = MakeMeshGeometry();
    // Null until a pass first needs a shadow map, and replaced when the wanted side changes.
    std::unique_ptr<ShadowMap> Shadows;
    /// One triangle over the whole view, on its far plane.
    Mesh Screen;
};

// The aspect comes from `area` and not from the camera's own rectangle, so a picture of another
// size is not stretched. `Look_` is made from `Air_`, which therefore has to be declared before it
// in the class.
CameraPass::CameraPass(const Camera& camera, GLuint framebuffer, Rect area, bool postProcessing)
    : Camera_(camera),
      Framebuffer_(framebuffer),
      Area_(area),
      Buffers_(Global<Buffers>()),
      Air_(AtmosphereOf(camera)),
      Look_(postProcessing ? PostProcessLook::Of(camera, Air_) : PostProcessLook{}),
      ViewProjection_(camera.ProjectionMatrix(area.Size.x / area.Size.y) * camera.ViewMatrix()) {}

void CameraPass::Prepare(int shadowResolution) {
    List_.emplace(Collect(ViewProjection_, false));
    // The side must be above 2 because `DrawShadowMap` leaves out a texel at each edge: at 2 its
    // scale would be 0.5 - 1/2 = 0.
    ReadsShadows_ = shadowResolution > 2 && Air_.ShadowStrength > 0.0f &&
                    std::ranges::any_of(List_->Calls(), &DrawList::Call::CastsShadow);
    // Cleared before the sun's map, so that the renderer's threads clear while the map's casters are handed over. The
    // first call that reads the map waits for every thread; a clear handed over after the map would wait with it.
    BindArea();
    Clear();
    // Handed over at once, or the renderer's threads would wait for the scene's first call to start on the map.
    if (ReadsShadows_ && DrawShadowMap(shadowResolution)) glFlush();
}

void CameraPass::DrawScene() {
    const DrawList& list = *List_;
    const bool shadows = ReadsShadows_;
    // Has to come before the first `Use` of the scene, since a program gets the light uniforms
    // only once.
    CollectLights();
    BindArea();
    // Needed after the shadow map, which may have left its casters in the same buffers.
    Upload(list);

    // Splits the list at the first translucent call. This relies on the calls lying in order of
    // their render queue, as does the early end in `FloorHidesSky`.
    const auto translucent = std::ranges::find_if(
        list.Calls(), [](const DrawList::Call& call) { return call.Surface->RenderQueue() >= TransparentQueue; });
    // Each opaque call leaves its mark where it is seen, and a silhouette passes only where another mark lies: the
    // parts of one whole hide nothing of its shape, however near the eye they lie.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    const auto draw = [&](const DrawList::Call& call, const char* passKeyword) {
        const bool marks = !call.IsSilhouette && call.Surface->Shader->Blend == Blend::Opaque;
        glStencilFunc(call.IsSilhouette ? GL_NOTEQUAL : GL_ALWAYS, call.Mark, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, marks ? GL_REPLACE : GL_KEEP);
        Execute(call, passKeyword);
    };
    for (const auto& call : std::span(list.Calls().begin(), translucent)) draw(call, shadows ? "SHADOWS" : nullptr);
    // Where the sky is drawn the mark goes back to 0, the cleared value.
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Drawn after the opaque calls, which hide much of it, and before the translucent ones, which
    // have to blend with it.
    if (Camera_.Backdrop == Backdrop::Sky && !FloorHidesSky(list)) DrawSky();
    for (const auto& call : std::span(translucent, list.Calls().end())) draw(call, nullptr);
    glDisable(GL_STENCIL_TEST);
}

// Serves both the camera and the sun, depending on the matrix. With the sun's matrix it also finds
// casters that the camera itself does not see. The camera's layers count in both cases, so an
// object that it leaves out casts no shadow in its picture either.
DrawList CameraPass::Collect(const Mat4& viewProjection, bool castersOnly) const {
    const Frustum frustum(viewProjection);
    DrawList list(Camera_.Owner().Position(), Camera_.Owner().Rotation());
    for (const Renderer* renderer : Renderer::AllActive()) {
        if ((castersOnly && !renderer->CastsShadow()) || !Camera_.Layers.Contains(renderer->Owner().Layer())) continue;
        if (const Bounds bounds = renderer->WorldBounds(); frustum.Touches(bounds))
            list.Add(*renderer, bounds.Center());
    }
    list.Finish();
    return list;
}

// Keeps up to eight lights, the nearest to the camera among those whose reach touches the view.
// Reach is tested as a box around the light, so one just outside may still take a place.
void CameraPass::CollectLights() {
    const Frustum frustum(ViewProjection_);
    std::vector<Light*> lights = Light::AllActive();
    std::erase_if(lights, [&](const Light* light) {
        return light->Intensity <= 0.0f || light->Range <= 0.0f ||
               !frustum.Touches(Bounds::Around(light->Owner().Position(), Vec3(light->Range * 2.0f)));
    });
    std::ranges::stable_sort(lights, {}, [this](const Light* light) {
        return glm::distance(light->Owner().Position(), Camera_.Owner().Position());
    });
    for (const Light* light : std::span(lights).first(std::min(lights.size(), MostLights))) {
        // The fourth number is the inverse of the range, 0.25 for a range of 4. Lights with no
        // range were removed above, so this never divides by 0.
        LightPlaces_.emplace_back(light->Owner().Position(), 1.0f / light->Range);
        LightColors_.push_back(light->Color * light->Brightness());
    }
}

Mat4 CameraPass::SunViewProjection(int side) const {
    return Engine::SunViewProjection(Air_, Camera_.Owner().Position(), Camera_.Owner().Forward(), side);
}

// Leaves the map and `ShadowMatrix_` ready for the scene, and tells whether the map was drawn
// again. The matrix is needed either way, so it is set even when the old map is kept.
bool CameraPass::DrawShadowMap(int side) {
    if (!Buffers_.Shadows || Buffers_.Shadows->Side() != side) Buffers_.Shadows = std::make_unique<ShadowMap>(side);
    // `Execute` takes its matrix from `ViewProjection_`, so the sun's stands in for the camera's
    // until the casters are drawn. Leaving early without putting it back would draw the scene as
    // the sun sees it.
    const Mat4 seenByCamera = std::exchange(ViewProjection_, SunViewProjection(side));
    const DrawList list = Collect(ViewProjection_, true);
    // While the game is paused nothing casts differently, and the map from the frame before still holds.
    std::vector<std::byte> casters = DescribeCasters(list);
    const bool drawn = !Buffers_.Shadows->Holds(casters);
    if (drawn) {
        Buffers_.Shadows->BeginDrawing();
        Upload(list);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths a little away from the sun, more on steep surfaces, so that a
        // lit surface does not shadow itself through rounding.
        glPolygonOffset(2.0f, 8.0f);
        for (const DrawList::Call& call : list.Calls()) {
            if (call.CastsShadow) Execute(call, "SHADOW_PASS");
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        Buffers_.Shadows->Keep(std::move(casters));
    }

    // Turns clip space, -1 to 1, into texture space, with the sides one texel in from the edge.
    // With a side of 4 the scale is 0.25, so -1 lands on 0.25, the end of the first of four
    // texels. Depth simply becomes 0 to 1.
    const float inner = 0.5f - 1.0f / static_cast<float>(side);
    ShadowMatrix_ = ComposeMatrix(Vec3(0.5f), {}, {inner, inner, 0.5f}) * ViewProjection_;
    ViewProjection_ = seenByCamera;
    // Programs used for the map still hold the sun's matrix and no lights. Forgetting them makes
    // `Use` set the uniforms again for the scene.
    Prepared_.clear();
    return drawn;
}

// Writes down everything that the map depends on, so that equal bytes mean an equal map. Whatever
// a caster's shader newly comes to read has to be added here, or an outdated map would be kept.
// Objects are told apart by address, together with a revision where their contents can change in
// place.
std::vector<std::byte> CameraPass::DescribeCasters(const DrawList& list) const {
    std::vector<std::byte> bytes;
    const auto add = [&bytes](const auto& value) {
        const auto raw = std::as_bytes(std::span(&value, 1));
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    };
    const auto addAll = [&bytes](auto values) {
        const auto raw = std::as_bytes(values);
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    };
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" have the same letters but different lengths.
    const auto addText = [&](const std::string& text) {
        add(text.size());
        addAll(std::span(text));
    };
    const auto addProperties = [&](const PropertyBlock& block) {
        add(block.Values().size());
        for (const auto& [name, value] : block.Values()) {
            addText(name);
            add(value.Numbers);
            add(value.Map.get());
            add(value.Map ? value.Map->Revision() : 0);
        }
    };
    // What the pass's uniforms hold that can change while its casters stand still.
    add(ViewProjection_);
    // While this clock runs the bytes differ from frame to frame and the map is drawn again.
    add(Time().ScaledTime());
    add(Camera_.Owner().Position());
    add(Area_);
    addProperties(GlobalShaderProperties());
    for (const DrawList::Call& call : list.Calls()) {
        if (!call.CastsShadow) continue;
        add(call.Surface);
        add(call.Shape);
        add(call.Shape ? call.Shape->Revision() : 0);
        add(call.Picture);
        add(call.Picture ? call.Picture->Revision() : 0);
        add(call.IsOutline);
        add(call.IsMirrored);
        add(call.First);
        add(call.Count);
        // `First` and `Count` mean instances for a call with a shape, but indices into the list's
        // quads for one without.
        if (call.Shape) {
            addAll(std::span(list.Instances()).subspan(call.First, call.Count));
        } else {
            // The list's own triangles: each index, and the corners that it names.
            for (const uint32_t index : std::span(list.Quads().Indices).subspan(call.First, call.Count)) {
                add(index);
                add(list.Quads().Vertices[index]);
            }
        }
        addAll(call.Joints);
        add(call.Surface->Shader.get());
        add(call.Surface->Keywords.size());
        for (const std::string& keyword : call.Surface->Keywords) addText(keyword);
        addProperties(call.Surface->Properties);
        // Tells a call without overrides from one whose block is empty.
        add(call.Overrides != nullptr);
        if (call.Overrides) addProperties(*call.Overrides);
    }
    return bytes;
}

void CameraPass::BindArea() const {
    const Vec2i min = glm::round(Area_.Min);
    // Rounds both edges and not the size, so that areas side by side neither overlap nor leave a
    // gap: two that are 100.4 wide become 0 to 100 and 100 to 201.
    const Vec2i size = Vec2i(glm::round(Area_.Max())) - min;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer_);
    glViewport(min.x, min.y, size.x, size.y);
    glScissor(min.x, min.y, size.x, size.y);
}

void CameraPass::Clear() const {
    const Color color = Camera_.BackgroundColor;
    // `glClear` ignores the viewport but obeys the scissor and the write masks. Without the
    // scissor it would wipe the pictures of other cameras, and a mask left closed by an earlier
    // draw would keep old depths or marks.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    // Stored with its alpha multiplied in: a red of 1 at an alpha of 0.5 is cleared to 0.5.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    // The colour is left alone for the other backdrops: the sky paints over it, and `Nothing` is
    // meant to show what is already there.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
            (Camera_.Backdrop == Backdrop::Color ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

const Material& CameraPass::Sky() const {
    // The skybox of the render settings takes the place of the atmosphere's sky, except for a
    // camera that brings its own atmosphere. If the chosen one has no sky, the stock material is
    // used.
    const Material* sky = Camera_.Atmosphere || !Rendering().Skybox ? Air_.Sky.get() : Rendering().Skybox.get();
    return sky ? *sky : *StockMaterial("Materials/Sky");
}

void CameraPass::DrawSky() {
    DrawOverlay(Sky());
}

// Only saves drawing the sky, so every doubt has to end in false: a needless sky costs a little
// time, but a missing one leaves a hole in the picture.
bool CameraPass::FloorHidesSky(const DrawList& list) const {
    // The stock lit shader draws a plane where its triangles lie, unless a keyword (swaying, burning away) changes it.
    const Shader& lit = *StockMaterial("Materials/Lit")->Shader;
    if (lit.Blend != Blend::Opaque || !lit.DepthTest) return false;
    for (const DrawList::Call& call : list.Calls()) {
        const Material& surface = *call.Surface;
        if (surface.RenderQueue() >= TransparentQueue) break;
        const bool flat = call.Shape && call.Shape->IsPrimitive(Primitive::Plane) && surface.Shader.get() == &lit &&
                          surface.Keywords.empty() && call.Joints.empty() && !call.IsOutline && !call.IsMirrored;
        if (!flat) continue;
        for (const DrawList::Instance& instance : std::span(list.Instances()).subspan(call.First, call.Count)) {
            if (PlaneCoversArea(instance.Matrix)) return true;
        }
    }
    return false;
}

// Follows the ray through each corner of the view to the plane, and asks whether it meets the
// plane's upper side, between the near and far clip, within the plane's own edges. One corner that
// fails is enough for false.
bool CameraPass::PlaneCoversArea(const Mat4& model) const {
    // The view's rays meet the plane in the shape of the view, and a point's depth is linear across the plane, so the
    // rays through the corners decide for the whole area. The margins keep rounding from deciding.
    constexpr float Margin = 1e-3f;
    const Mat4 toWorld = glm::inverse(ViewProjection_);
    const Mat4 toPlane = glm::inverse(model);
    const Vec3 origin(model[3]);
    // Goes through the inverse transpose, so that it stays at right angles to the plane under an
    // uneven scale.
    const Vec3 up = Normalized(glm::transpose(glm::inverse(glm::mat3(model))) * Axis::Up);
    const auto unproject = [&](Vec2 corner, float depth) {
        const Vec4 point = toWorld * Vec4(corner, depth, 1.0f);
        return Vec3(point) / point.w;
    };
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
        // Aims slightly outside the view, at 1.001 in place of 1, from the near plane to the far
        // one.
        const Vec3 from = unproject(corner * (1.0f + Margin), -1.0f);
        const Vec3 along = unproject(corner * (1.0f + Margin), 1.0f) - from;
        // Seen edge on or from below, where its back is culled.
        const float facing = glm::dot(up, along);
        // Written as a negation so that a NaN, as from a matrix that has no inverse, also ends in
        // false.
        if (!(facing < 0.0f)) return false;
        // The share of the way from near to far at which the ray meets the plane: starting 2 above
        // it and dropping 4 in all gives -2 / -4 = 0.5.
        const Vec3 hit = from + along * (glm::dot(up, origin - from) / facing);
        const Vec4 seen = ViewProjection_ * Vec4(hit, 1.0f);
        const Vec3 onPlane = toPlane * Vec4(hit, 1.0f);
        // In the plane's own space its sides lie at 0.5 from the middle, so a hit counts up to
        // 0.499.
        const bool inside = seen.w > 0.0f && std::abs(seen.z / seen.w) < 1.0f - Margin &&
                            std::abs(onPlane.x) < 0.5f - Margin && std::abs(onPlane.z) < 0.5f - Margin;
        if (!inside) return false;
    }
    return true;
}

// Tells whether nothing of the framebuffer's earlier colours is left in the area. `Clear` sees to
// that for a `Color` backdrop and an opaque sky for `Sky`; with `Nothing` there is no sky to ask,
// and the answer is false.
bool CameraPass::PaintsEveryPixel() const {
    if (Camera_.Backdrop == Backdrop::Color) return true;
    // Whatever is drawn before the sky either hides it, and then is opaque, or is overdrawn by it.
    const Shader* sky = Camera_.Backdrop == Backdrop::Sky ? Sky().Shader.get() : nullptr;
    return sky && sky->Blend == Blend::Opaque;
}

// Fills the area with one material, by way of the shared screen triangle.
void CameraPass::DrawOverlay(const Material& material) {
    BindArea();
    Use(material, nullptr, {});
    Device::Current().GeometryOf(Buffers_.Screen).Draw(0, 3);
}

void CameraPass::Upload(const DrawList& list) const {
    glBindBuffer(GL_ARRAY_BUFFER, Buffers_.Instances);
    // Replaces the whole buffer, so calls of an earlier list can no longer be drawn after this.
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(list.Instances()))), list.Instances().data(),
                 GL_STREAM_DRAW);
    Buffers_.Quads->Upload(list.Quads().Vertices, list.Quads().Indices);
}

// Draws one call of the list that was uploaded last; its offsets mean nothing with any other. The
// keywords choose the variant of the shader: the pass's own, then those for a shape that follows
// joints.
void CameraPass::Execute(const DrawList::Call& call, const char* passKeyword) {
    const Geometry& geometry = call.Shape ? Device::Current().GeometryOf(*call.Shape, call.IsOutline) : *Buffers_.Quads;
    std::vector<std::string> keywords;
    if (passKeyword) keywords.emplace_back(passKeyword);
    if (!call.Joints.empty()) keywords.emplace_back("SKINNED");
    if (!call.Joints.empty() && geometry.FollowsOneJoint()) keywords.emplace_back("RIGID");
    const Program& program = Use(*call.Surface, call.Overrides, keywords);
    program.Set("uJoints", call.Joints);
    // Comes after `Use`, so that the call's own picture wins over the material's.
    if (call.Picture) program.SetTexture("_MainTex", call.Picture);
    if (call.IsMirrored) glFrontFace(GL_CCW);

    // OpenGL records attribute pointers in the vertex array that is bound, so the geometry comes
    // before the instance attributes.
    geometry.Bind();
    // Without a shape `First` counts indices and says nothing about instances, so such a call
    // reads from instance 0.
    PointAtInstance(Buffers_.Instances, call.Shape ? call.First : 0);
    call.Shape ? geometry.Draw(0, geometry.IndexCount(), call.Count) : geometry.Draw(call.First, call.Count);
}

// Uniforms stay with a program once they are set, so the scene's are sent only the first time that
// a program turns up. `Prepared_` remembers which have them; whoever changes a value that
// `SetSceneUniforms` reads has to clear it, as `DrawShadowMap` does.
const Program& CameraPass::Use(const Material& material, const PropertyBlock* overrides,
                               std::span<const std::string> keywords) {
    const Program& program = Device::Current().Use(material, overrides, keywords);
    if (Buffers_.Shadows) program.SetTextureId("uShadowMap", Buffers_.Shadows->TextureId());
    if (std::ranges::find(Prepared_, &program) == Prepared_.end()) SetSceneUniforms(*Prepared_.emplace_back(&program));
    return program;
}

void CameraPass::SetSceneUniforms(const Program& program) const {
    // Each range becomes a start and a rate, and a rate of 0 is no fog.
    const auto ramp = [](Vec2 range) {
        // A range of 10 to 30 becomes (10, 0.05), so that the fog is full 20 units after its
        // start. Equal ends would divide by 0 and count as no fog.
        return Vec2(range.x, Rendering().Fog && range.x != range.y ? 1.0f / (range.y - range.x) : 0.0f);
    };
    // Wrapped, because a float that counts hours no longer moves smoothly.
    const auto time = static_cast<float>(std::fmod(Time().ScaledTime(), 3600.0));
    program.Set("uViewProjection", ViewProjection_);
    program.Set("uInverseViewProjection", glm::inverse(ViewProjection_));
    program.Set("uShadowMatrix", ShadowMatrix_);
    program.Set("uEye", Vec4(Camera_.Owner().Position(), 1.0f));
    program.Set("uViewSize", Vec4(Area_.Size, 0.0f, 0.0f));
    program.Set("uTime", Vec4(time));
    // The sun shines along its forward axis, so the way to it is the opposite one.
    program.Set("uToSun", Vec4(Air_.SunRotation * -Axis::Forward, 0.0f));
    // The fourth number is free in a colour and carries the shadow strength.
    program.Set("uSun", Vec4(Vec3(Air_.SunColor) * Air_.SunIntensity, Air_.ShadowStrength));
    program.Set("uAmbientSky", Air_.AmbientSky);
    program.Set("uAmbientGround", Air_.AmbientGround);
    program.Set("uRim", Air_.RimColor);
    program.Set("uFogColor", Air_.FogColor);
    program.Set("uSkyColor", Air_.SkyColor);
    program.Set("uFog", Vec4(ramp(Air_.FogRange), ramp(Air_.MistRange)));
    // The camera's look multiplies what the atmosphere asks for, and neither replaces the other.
    program.Set("uGrade",
                Vec4(Air_.Exposure * Look_.Exposure, Air_.Saturation * Look_.Saturation, Look_.Vignette, 0.0f));
    program.Set("uFilter", Look_.Filter);
    program.Set("uLightCount", Vec4(static_cast<float>(LightPlaces_.size())));
    program.Set("uLightPlaces", LightPlaces_);
    program.Set("uLightColors", LightColors_);
}

}  // namespace Engine::Gl
