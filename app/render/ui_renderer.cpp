/*
 * Draws the canvases' images, raw images and labels as textured quads with a single shader
 * program. Draw sorts the canvases, collects their elements and turns each into quads in one
 * shared vertex list; UseState cuts that list into batches where the clip rectangle or the image
 * changes. Flush then uploads the list once and issues a draw call per batch that has vertices, in
 * the order added, so later quads cover earlier ones. Init must have succeeded first, since Flush
 * reads the atlas.
 */
#include "app/render/ui_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/gl_program.h"
#include "app/render/label_atlas.h"
#include "app/render/offscreen_targets.h"
#include "app/render/ui_shader_source.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/rect_transform.h"
#include "scene/environment_skins.h"
#include "scene/store_catalogue.h"

namespace Kelvane::App {
namespace {

// Layout units of the 1080-wide reference: the corner radius of panels and buttons.
constexpr float kCornerRadius = 34.0f;
constexpr float kOutlineThickness = 7.0f;
const Color kTextShadow{0.10f, 0.06f, 0.03f, 0.6f};
const Color kDropShadow{0.10f, 0.06f, 0.03f, 0.34f};
const Color kVignette{0.08f, 0.05f, 0.03f, 0.45f};
// The cap height of a bold sans face, as a share of its size: labels are centred on it.
constexpr float kCapHeight = 0.72f;
// How far a label's shadow spreads beyond its glyphs, in atlas texels (within the atlas's padding).
constexpr float kShadowSpreadTexels = 2.5f;
// An outlined label's outline, as a share of its size (at least a pixel), and at most this many texels
// of a coverage face, whose outline is grown from its glyph's coverage by that many texels' samples.
constexpr float kOutlineShare = 0.06f;
constexpr float kOutlineTexels = 3.0f;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A skin's thumbnail colours: ground, path and its first piece of scenery, of the skin the store
// sells under that thumbnail. A sprite of no skin (a placeholder's) is a grey landscape.
void ThumbnailColours(std::string_view sprite, Color& ground, Color& path, Color& scenery) {
    ground = Color::FromHex(0x8e8a86);
    path = Color::FromHex(0xb9b4ae);
    scenery = Color::FromHex(0x6c6864);
    const Dunmoor::SkinLook* look = Dunmoor::ThumbnailLook(sprite);
    if (!look) return;
    ground = Color::FromHex(look->ground);
    path = Color::FromHex(look->path);
    // A look with no scenery uses its statics colour, as front() may not be called on an empty
    // list.
    scenery = look->scenery.empty() ? Color::FromHex(look->statics) : Color::FromHex(look->scenery.front().rgb);
}

// The half pixel of tolerance on each side absorbs rounding in the layout, so a full-screen image
// scaled to 1079.7 of 1080 pixels still counts and gets square corners.
bool CoversScreen(ScreenRect rect, Vec2 screen) {
    return rect.min.x <= 0.5f && rect.min.y <= 0.5f && rect.max.x >= screen.x - 0.5f && rect.max.y >= screen.y - 0.5f;
}

}  // namespace

UiRenderer::UiRenderer(std::vector<unsigned char> fontData) : fontData_(std::move(fontData)) {}

// On failure the error says why, and the objects made so far stay in the members for Release to
// delete.
bool UiRenderer::Init(std::string& error) {
    program_ = BuildProgram(kUiVertexSource, kUiFragmentSource, error);
    if (program_ == 0) return false;
    viewportLocation_ = glGetUniformLocation(program_, "uViewport");
    atlasTexelLocation_ = glGetUniformLocation(program_, "uAtlasTexel");
    glUseProgram(program_);
    // The sampler units are fixed here for good: the label atlas is on unit 0 and a raw image on
    // unit 1, which Flush has to match.
    glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(program_, "uImage"), 1);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](GLuint index, GLint size, size_t floatOffset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(floatOffset * sizeof(float)));
    };
    // Location, component count and offset in floats. The six attributes are packed without gaps,
    // 2 + 2 + 4 + 4 + 4 + 4 = 20 floats, in the order AddQuad writes them: position, uv, colour,
    // then shape with radius and size, then the style's b and c. A change to Vertex has to be made
    // in all three places.
    attribute(0, 2, 0);
    attribute(1, 2, 2);
    attribute(2, 4, 4);
    attribute(3, 4, 8);
    attribute(4, 4, 12);
    attribute(5, 4, 16);
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    if (!EnsureAtlas(1.0f)) {
        error = "the font could not be read or baked";
        return false;
    }
    return true;
}

// Makes sure there is an atlas baked for about this scale, and returns whether one is usable,
// which after a failed bake may be the older one. A change of up to 5% keeps the present atlas:
// one baked at 1.0 still serves 1.04, while 1.08 bakes anew.
bool UiRenderer::EnsureAtlas(float scale) {
    if (atlas_ && std::abs(scale - atlasScale_) <= 0.05f * atlasScale_) return true;
    // A scale that failed is remembered, so the costly bake is not tried again each frame while
    // the scale stays the same.
    if (scale == failedScale_) return atlas_.has_value();
    std::optional<FontAtlas> baked = BakeLabelAtlas(fontData_, scale);
    if (!baked) {
        failedScale_ = scale;
        return atlas_.has_value();  // a failed re-bake keeps the previous atlas
    }
    atlas_ = std::move(baked);
    atlasScale_ = scale;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Atlas rows are one byte per pixel and tightly packed, so GL's default alignment of 4 would
    // misread widths that are not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->Width(), atlas_->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Appends two triangles to the last batch. Style values are repeated in each vertex, which lets
// quads of different shapes share one draw call. Empty or fully transparent quads add nothing.
// Callers with an element must call UseState first, or the quad lands under the previous clip and
// image.
void UiRenderer::AddQuad(ScreenRect rect, const QuadStyle& style) {
    const Vec2 size = rect.Size();
    if (size.x <= 0.0f || size.y <= 0.0f || style.color.a <= 0.0f) return;
    const auto vertex = [&](float x, float y, float u, float v) {
        vertices_.push_back({x,
                             y,
                             u,
                             v,
                             style.color.r,
                             style.color.g,
                             style.color.b,
                             style.color.a,
                             float(int32_t(style.shape)),
                             style.radius,
                             size.x,
                             size.y,
                             style.b.r,
                             style.b.g,
                             style.b.b,
                             style.b.a,
                             style.c.r,
                             style.c.g,
                             style.c.b,
                             style.c.a});
    };
    const Vec2 lo = style.uvMin, hi = style.uvMax;
    vertex(rect.min.x, rect.min.y, lo.x, lo.y);
    vertex(rect.max.x, rect.min.y, hi.x, lo.y);
    vertex(rect.max.x, rect.max.y, hi.x, hi.y);
    vertex(rect.min.x, rect.min.y, lo.x, lo.y);
    vertex(rect.max.x, rect.max.y, hi.x, hi.y);
    vertex(rect.min.x, rect.max.y, lo.x, hi.y);
    batches_.back().count += 6;
}

// Prepares the last batch for quads with this element's clip and this image, where 0 means no
// image of their own. Such quads fit beside whichever image the batch has, so under one clip the
// sequence 0, 5, 0, 7 needs two batches: the first three share image 5 and the fourth starts a new
// one.
void UiRenderer::UseState(const UiElement& element, GLuint image) {
    Batch& last = batches_.back();
    const bool same = last.clipped == element.clipped && (!element.clipped || last.clip == element.clip) &&
                      (image == 0 || last.image == 0 || last.image == image);
    if (same) {
        // A batch that had no image so far takes this one; its earlier quads did not ask for any.
        if (image != 0) last.image = image;
        return;
    }
    // An empty batch is retargeted instead of being left behind with nothing to draw.
    if (last.count == 0) {
        last.clipped = element.clipped;
        last.clip = element.clip;
        last.image = image;
        return;
    }
    Batch next;
    // The new batch starts where the vertex list ends now, so the batches cover the list without
    // gaps or overlaps.
    next.first = vertices_.size();
    next.clipped = element.clipped;
    next.clip = element.clip;
    next.image = image;
    batches_.push_back(next);
}

void UiRenderer::AddImage(const Image& image, const UiElement& element) {
    const ScreenRect rect = element.screenRect;
    const Vec2 size = rect.Size();
    const float shortSide = std::min(size.x, size.y);
    QuadStyle style;
    style.color = Faded(image.color, element.alpha);
    style.shape = ShapeOfSprite(image.sprite);
    // The radius is held to half the short side, beyond which the corners would overlap: at a
    // scale of 1 a bar 40 pixels high gets 20, not 34. The cases below may replace it.
    style.radius = CoversScreen(rect, screen_) ? 0.0f : std::min(shortSide * 0.5f, kCornerRadius * scaleFactor_);
    switch (style.shape) {
        case UiShape::Rectangle:
            if (image.sprite == "store_badge") style.radius = shortSide * 0.5f;
            // A button is raised off the page: a soft shadow under it and a lip along its bottom.
            if (image.sprite.empty() && element.object->GetComponent<Button>() != nullptr) {
                QuadStyle shadow;
                // For a button 120 pixels high the blur is 10.8 and the drop 8.4 pixels. The
                // shadow's quad grows by the blur on each side to leave room for the soft edge,
                // and is added before the button so that it lies underneath.
                const float blur = std::max(3.0f, size.y * 0.09f);
                shadow.shape = UiShape::Shadow;
                shadow.radius = style.radius;
                shadow.color = Faded(kDropShadow, style.color.a);
                shadow.b = {blur, 0.0f, 0.0f, 0.0f};
                const Vec2 drop(0.0f, -size.y * 0.07f);
                AddQuad({rect.min - Vec2(blur) + drop, rect.max + Vec2(blur) + drop}, shadow);
                style.shape = UiShape::Button;
            }
            break;
        case UiShape::Outline: style.b = {kOutlineThickness * scaleFactor_, 0.0f, 0.0f, 0.0f}; break;
        case UiShape::Thumbnail:
            style.radius = shortSide * 0.12f;
            // The palette is cached by sprite name before tinting, so images that show the same
            // sprite in different tints can share it.
            if (auto found = thumbnails_.find(image.sprite); found != thumbnails_.end()) {
                style.color = found->second.ground;
                style.b = found->second.path;
                style.c = found->second.scenery;
            } else {
                ThumbnailColours(image.sprite, style.color, style.b, style.c);
                thumbnails_.emplace(image.sprite, ThumbnailPalette{style.color, style.b, style.c});
            }
            // The image's colour tints the palette (a locked product's picture is dimmed).
            for (Color* tinted : {&style.color, &style.b, &style.c}) {
                tinted->r *= image.color.r;
                tinted->g *= image.color.g;
                tinted->b *= image.color.b;
            }
            // Opacity comes from the image and its element alone, since the palette has replaced
            // the colour set above.
            style.color.a = image.color.a * element.alpha;
            break;
        default: break;
    }
    AddQuad(rect, style);
}

// Splits the label into lines, picks a face for its size on screen, shrinks it to the rectangle's
// width, then adds the glyph quads line by line from the top. Each line is laid out several times,
// for shadow, halo or outline, and letters, all from the same starting point.
void UiRenderer::AddText(const TextLabel& label, const UiElement& element) {
    if (label.text.empty() || !atlas_) return;
    const ScreenRect rect = element.screenRect;
    const Vec2 size = rect.Size();
    // Screen pixels per layout unit of this label: the canvas's scale and every scale above it.
    const Vec2 localSize = element.rect->LocalRect().Size();
    // A rectangle with no height has no ratio to measure, so the canvas's scale stands in and the
    // division by zero is avoided.
    const float unit = localSize.y > 0.0f ? size.y / localSize.y : scaleFactor_;
    float pixels = float(label.fontSize) * unit;
    if (pixels < 1.0f) return;
    const int face = LabelFace(*atlas_, pixels, label.distanceField);
    const bool distance = atlas_->IsDistanceField(face);
    std::vector<std::string_view>& lines = lines_;
    lines.clear();
    const std::string_view text = label.text;
    // There is always at least one line, and a trailing newline adds an empty one: "a\n" gives "a"
    // and "", which moves the text up by half a line.
    for (size_t from = 0;;) {
        const size_t to = text.find('\n', from);
        lines.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    // k turns the face's baked size into screen pixels: a face baked at 64 and shown at 32 gives
    // 0.5. Widths from the atlas are multiplied by it.
    float k = pixels / atlas_->PixelSize(face);
    float widest = 0.0f;
    for (std::string_view line : lines) widest = std::max(widest, atlas_->MeasureWidth(face, line) * k);
    // A label too long for its rectangle shrinks to fit it, as a best-fit label does.
    const float room = size.x * 0.96f;
    // Both values shrink together, or line spacing and outlines would no longer suit the letters.
    // In a rectangle 200 wide the room is 192, so a line of 240 scales by 0.8 and a size of 50
    // becomes 40.
    if (widest > room) {
        k *= room / widest;
        pixels *= room / widest;
    }
    const float lineHeight = pixels * 1.08f;
    // The screen's y grows upwards, so the first line has the highest baseline. Two lines of size
    // 100 are 108 apart: the first baseline is 54 - 36 = 18 above the centre and the second 90
    // below it. With capitals 72 high the block then reaches 90 both ways.
    float baseline = rect.Center().y + lineHeight * float(lines.size() - 1) * 0.5f - pixels * kCapHeight * 0.5f;

    const Color colour = Faded(label.color, element.alpha);
    const Color shadow = Faded(kTextShadow, colour.a);
    // For an opaque label the halo's alpha is 0.6 * 0.4 = 0.24, below the shadow's 0.6.
    const Color halo = Faded(kTextShadow, colour.a * 0.4f);
    const Color outline = Faded(label.outline, element.alpha);
    const Vec2 shadowOffset(pixels * 0.035f, -pixels * 0.06f);
    // The outline's width in texels of the face: a share of the label's size, at least a pixel, within
    // what a coverage glyph's samples reach or the distance a distance-field glyph stores.
    const float outlinePixels = std::max(1.0f, pixels * kOutlineShare);
    // Dividing by k turns screen pixels into texels. At size 50 the outline is 3 pixels, which at
    // a k of 0.5 is 6 texels, cut to 3 for a coverage face. For a distance field the cap of 0.8 of
    // the spread keeps the edge value computed below at 0.5 - 0.4 = 0.1 or more, clear of the
    // field's lower end.
    const float outlineTexels = distance ? std::min(outlinePixels / k, atlas_->DistanceFieldSpread() * 0.8f)
                                         : std::min(outlinePixels / k, kOutlineTexels);
    for (std::string_view line : lines) {
        const float width = atlas_->MeasureWidth(face, line) * k;
        float left = rect.min.x;
        if (label.alignment == TextAlignment::Center) left = rect.Center().x - width * 0.5f;
        if (label.alignment == TextAlignment::Right) left = rect.max.x - width;
        // Adds one pass over the line in the given shape, shifted by the offset. The pen restarts
        // at the left edge in each pass, so the passes line up.
        const auto glyphs = [&](UiShape shape, Vec2 offset, Color tint) {
            QuadStyle style;
            style.shape = shape;
            style.color = tint;
            if (shape == UiShape::GlyphOutline) style.b.r = outlineTexels;
            // The distance field falls by 0.5 over its spread: the outline's edge lies that much lower.
            if (shape == UiShape::DistanceGlyphOutline)
                style.b.r = 0.5f - 0.5f * outlineTexels / atlas_->DistanceFieldSpread();
            float pen = left;
            for (size_t pos = 0; pos < line.size();) {
                const char32_t codepoint = NextLabelCodepoint(line, pos);
                // Placed with y down from the baseline's negation: the screen's y grows upwards.
                const LabelGlyph q = PlaceLabelGlyph(*atlas_, face, codepoint, k, pen, -baseline);
                // A glyph without width, such as a space, needs no quad. The loop itself moves
                // neither pos nor pen, so the two calls above do it through their arguments and
                // have to run before this skip.
                if (q.x1 <= q.x0) continue;
                // Negating y swaps top and bottom: the glyph's lower edge y1 becomes the
                // rectangle's minimum, and so uvMin takes t1 and uvMax takes t0.
                ScreenRect glyph{{q.x0 + offset.x, -q.y1 + offset.y}, {q.x1 + offset.x, -q.y0 + offset.y}};
                Vec2 uvMin(q.s0, q.t1), uvMax(q.s1, q.t0);
                if (shape == UiShape::GlyphShadow || shape == UiShape::GlyphOutline) {
                    // The blur or the outline spreads past the glyph's box, into the atlas's padding round it.
                    const float spread = shape == UiShape::GlyphOutline ? outlineTexels + 0.5f : kShadowSpreadTexels;
                    // The spread is in texels, and the box and its uv must grow by the same amount
                    // or the glyph would be stretched. A glyph 10 texels wide shown 20 pixels wide
                    // grows by 5 pixels a side for a spread of 2.5.
                    const Vec2 grow(spread / float(atlas_->Width()), spread / float(atlas_->Height()));
                    // The v range runs backwards after the flip, hence the absolute value.
                    const Vec2 pixelsPerUv = glyph.Size() / glm::abs(uvMax - uvMin);
                    glyph.min -= grow * pixelsPerUv;
                    glyph.max += grow * pixelsPerUv;
                    // The signs for v are opposite to those for u, because uvMin holds the larger
                    // v.
                    uvMin += Vec2(-grow.x, grow.y);
                    uvMax += Vec2(grow.x, -grow.y);
                }
                style.c = {q.s0, q.t0, q.s1, q.t1};  // the glyph's own box, which its blur and outline read within
                style.uvMin = uvMin;
                style.uvMax = uvMax;
                AddQuad(glyph, style);
            }
        };
        // A drop below the letters, and a soft halo round them or a solid outline, against which an
        // outlined label reads whatever the scene behind it shows.
        const UiShape shadowShape = distance ? UiShape::DistanceGlyphShadow : UiShape::GlyphShadow;
        // The passes are added from back to front, with the letters last, as blending follows this
        // order and there is no depth test.
        if (outline.a <= 0.0f) glyphs(shadowShape, Vec2(0.0f), halo);
        glyphs(shadowShape, shadowOffset, shadow);
        if (outline.a > 0.0f)
            glyphs(distance ? UiShape::DistanceGlyphOutline : UiShape::GlyphOutline, Vec2(0.0f), outline);
        glyphs(distance ? UiShape::DistanceGlyph : UiShape::Glyph, Vec2(0.0f), colour);
        baseline -= lineHeight;
    }
}

// Adds the quads of an element's enabled components in the order the object holds them. UseState
// comes before the quads in each branch, so they land in a batch with the right clip and image.
void UiRenderer::AddElement(const UiElement& element, const OffscreenTargets& targets) {
    if (element.alpha <= 0.0f) return;
    for (const auto& component : element.object->Components()) {
        if (!component->Enabled()) continue;
        if (const auto* raw = dynamic_cast<const RawImage*>(component.get())) {
            // With no texture set, or one that no camera has drawn into yet, the image is a plain
            // rectangle in its own colour.
            const GLuint texture = raw->texture ? targets.TextureOf(*raw->texture) : 0;
            UseState(element, texture);
            QuadStyle style;
            style.color = Faded(raw->color, element.alpha);
            style.shape = texture != 0 ? UiShape::Texture : UiShape::Rectangle;
            AddQuad(element.screenRect, style);
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            UseState(element, 0);
            AddImage(*image, element);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            UseState(element, 0);
            AddText(*label, element);
        }
    }
}

// Uploads the frame's vertices in one go and draws the batches. It sets the GL state it relies on,
// then turns blending and scissoring off again, but leaves depth testing and culling disabled, so
// a later 3D pass has to enable what it needs.
void UiRenderer::Flush(int width, int height) {
    if (vertices_.empty()) return;
    glUseProgram(program_);
    glUniform2f(viewportLocation_, float(width), float(height));
    glUniform2f(atlasTexelLocation_, 1.0f / float(atlas_->Width()), 1.0f / float(atlas_->Height()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque framebuffer keeps it opaque: 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The clip is widened to whole pixels so that partly covered edges are kept: 10.3 to
            // 20.2 becomes 10 to 21, a width of 11. An inverted clip gives a size of zero, since
            // glScissor rejects negative ones.
            const int x0 = int(std::floor(batch.clip.min.x)), y0 = int(std::floor(batch.clip.min.y));
            const int x1 = int(std::ceil(batch.clip.max.x)), y1 = int(std::ceil(batch.clip.max.y));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE1);
        // A batch without an image binds the atlas here too, so that unit 1 holds a valid texture
        // and not one left from an earlier batch.
        glBindTexture(GL_TEXTURE_2D, batch.image != 0 ? batch.image : atlasTexture_);
        glDrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Rebuilds the whole vertex list each frame, with nothing carried over but the atlas and the
// thumbnail palettes. The vignette goes in first and so lies beneath the canvases.
void UiRenderer::Draw(std::span<Canvas* const> canvases, int width, int height, const OffscreenTargets& targets,
                      bool vignette) {
    screen_ = {float(width), float(height)};
    vertices_.clear();
    // One batch has to exist from the start, because AddQuad and UseState read the last one
    // without checking.
    batches_.assign(1, Batch{});
    if (vignette) {
        QuadStyle style;
        style.shape = UiShape::Vignette;
        style.color = kVignette;
        AddQuad({Vec2(0.0f), screen_}, style);
    }
    order_.clear();
    for (const Canvas* canvas : canvases)
        if (canvas) order_.push_back(canvas);
    // The stable sort keeps canvases with equal sortingOrder in the order the caller passed them,
    // so they do not swap places between frames.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : order_) {
        // Set before the elements are added, as AddImage and AddText read it for corner radii,
        // outline thickness and label size.
        scaleFactor_ = canvas->ScaleFactor();
        EnsureAtlas(LabelAtlasScale(scaleFactor_));
        elements_.clear();
        CollectUiElements(*canvas, elements_);
        for (const UiElement& element : elements_) AddElement(element, targets);
    }
    Flush(width, height);
}

// Needs the GL context to be current. The names are zeroed, so a second call deletes nothing.
void UiRenderer::Release() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (program_) glDeleteProgram(program_);
    buffer_ = vertexArray_ = atlasTexture_ = program_ = 0;
}

}  // namespace Kelvane::App
