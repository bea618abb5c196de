/*
 * Holds the GLSL for the program behind the interface quads. The vertex stage turns pixel
 * positions into clip space and passes the other attributes on; the fragment stage rounds the
 * shape id to an integer, runs the one branch for it and gets a colour with a coverage. That
 * result is multiplied by the vertex colour at the end, except for shape 16, which takes its three
 * colours as a palette and returns early with only the alpha applied. Distances are negative
 * inside a shape, and fill() turns them into an edge one pixel wide. The ids tested here must stay
 * equal to the UiShape values.
 */
#include "app/render/ui_shader_source.h"

namespace Kelvane::App {

// The #version directive follows the opening delimiter directly because GLSL ES 3.00 accepts it
// only on the first line; a line break before it would stop the shader compiling. Dividing by
// uViewport, doubling and subtracting 1 maps pixels to clip space: in a viewport 800 pixels wide,
// x = 200 becomes -0.5 and x = 800 becomes 1. vShape is flat, so the id, radius and size arrive
// uninterpolated. vColorB and vColorC are interpolated, so a quad using them as parameters needs
// the same values at every corner. Locations 0 to 5 are fixed here, and the vertex attribute setup
// has to match them.
const char* const kUiVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;   // framebuffer pixels, origin lower left
layout(location = 1) in vec2 aUv;         // across the quad (0..1, y up), or into the atlas for glyphs
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;      // shape id, corner radius (px), width, height (px)
layout(location = 4) in vec4 aColorB;
layout(location = 5) in vec4 aColorC;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
out vec4 vColorB;
out vec4 vColorC;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vColorB = aColorB;
    vColorC = aColorC;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
})";

// aa must be set before fill() runs: it is 1.0 for shapes measured in pixels and 2 / side for
// icons, whose q spans -1 to 1 over the shorter side. A 40 pixel icon has aa = 0.05, so coverage
// falls from 1 at distance -0.025 to 0 at 0.025. vColorB.x changes meaning by shape: blur width in
// 4, ring thickness in 5, growth in texels in 22, edge threshold in 23. over() stacks layers
// bottom first in unpremultiplied colour, and its 1e-4 floor avoids dividing by zero alpha. An id
// without a branch leaves c at zero, hence transparent.
const char* const kUiFragmentSource = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
in vec4 vColorB;
in vec4 vColorC;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
uniform vec2 uAtlasTexel;
out vec4 outColor;

float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float ring(vec2 p, vec2 c, float radius, float thickness) { return abs(length(p - c) - radius) - thickness * 0.5; }

// A coverage glyph's texel, nothing outside its own box in the atlas (vColorC: its corners), so that a
// blur or an outline reaching past the room round a glyph never picks up its neighbour's.
float glyphTexel(vec2 uv) {
    vec2 inside = step(vColorC.xy, uv) * step(uv, vColorC.zw);
    return texture(uAtlas, uv).r * inside.x * inside.y;
}

float aa;  // one pixel, in the units of the shape being drawn
float fill(float d) { return clamp(0.5 - d / aa, 0.0, 1.0); }
vec4 over(vec4 base, vec3 colour, float coverage) {
    float a = coverage + base.a * (1.0 - coverage);
    vec3 c = (colour * coverage + base.rgb * base.a * (1.0 - coverage)) / max(a, 1e-4);
    return vec4(c, a);
}

vec4 coin(vec2 q) {
    vec4 c = vec4(0.0);
    c = over(c, vec3(0.85, 0.52, 0.09), fill(length(q) - 0.96));
    c = over(c, vec3(1.0, 0.79, 0.23), fill(length(q) - 0.8));
    c = over(c, vec3(0.91, 0.62, 0.13), fill(ring(q, vec2(0.0), 0.62, 0.07)));
    c = over(c, vec3(0.91, 0.62, 0.13), fill(segment(q, vec2(0.0, -0.33), vec2(0.0, 0.33), 0.1)));
    c = over(c, vec3(1.0, 0.97, 0.82), 0.55 * fill(length(q - vec2(-0.36, 0.38)) - 0.16) * step(length(q), 0.8));
    return c;
}

vec4 bag(vec2 q) {
    vec4 c = vec4(0.0);
    float handle = max(ring(q, vec2(0.0, 0.28), 0.34, 0.12), 0.28 - q.y);
    c = over(c, vec3(1.0), fill(handle));
    c = over(c, vec3(1.0), fill(box(q - vec2(0.0, -0.25), vec2(0.7, 0.55), 0.16)));
    c = over(c, vec3(0.80, 0.42, 0.16), fill(length(q - vec2(0.0, -0.22)) - 0.2));
    return c;
}

float speaker(vec2 q) {
    float body = box(q - vec2(-0.6, 0.0), vec2(0.17, 0.22), 0.05);
    float t = clamp((q.x + 0.45) / 0.45, 0.0, 1.0);
    float cone = max(max(-0.45 - q.x, q.x), abs(q.y) - mix(0.22, 0.58, t));
    return min(body, cone);
}

vec4 sound(vec2 q, bool on) {
    float d = speaker(q);
    if (on) {
        float angle = abs(atan(q.y, q.x));
        float waves = min(ring(q, vec2(0.02, 0.0), 0.42, 0.11), ring(q, vec2(0.02, 0.0), 0.72, 0.11));
        d = min(d, max(waves, max(angle - 0.85, -q.x)));
    } else {
        d = min(d, min(segment(q, vec2(0.3, -0.24), vec2(0.78, 0.24), 0.075),
                       segment(q, vec2(0.3, 0.24), vec2(0.78, -0.24), 0.075)));
    }
    return vec4(1.0, 1.0, 1.0, fill(d));
}

vec4 vibration(vec2 q, bool on) {
    float phone = box(q, vec2(0.3, 0.56), 0.1);
    float screen = box(q - vec2(0.0, 0.04), vec2(0.19, 0.38), 0.04);
    float d = max(phone, -screen);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            float s = i == 0 ? -1.0 : 1.0;
            d = min(d, segment(q, vec2(0.5 * s, -0.28), vec2(0.5 * s, 0.28), 0.06));
            d = min(d, segment(q, vec2(0.7 * s, -0.15), vec2(0.7 * s, 0.15), 0.06));
        }
    } else {
        d = min(d, segment(q, vec2(-0.7, -0.7), vec2(0.7, 0.7), 0.08));
    }
    return vec4(1.0, 1.0, 1.0, fill(d));
}

vec4 padlock(vec2 q) {
    vec4 c = vec4(0.0);
    float shackle = max(ring(q, vec2(0.0, 0.12), 0.36, 0.14), 0.12 - q.y);
    shackle = min(shackle, min(segment(q, vec2(-0.36, -0.1), vec2(-0.36, 0.12), 0.07),
                               segment(q, vec2(0.36, -0.1), vec2(0.36, 0.12), 0.07)));
    c = over(c, vec3(0.86, 0.86, 0.88), fill(shackle));
    c = over(c, vec3(1.0, 0.82, 0.3), fill(box(q - vec2(0.0, -0.36), vec2(0.62, 0.46), 0.14)));
    float hole = min(length(q - vec2(0.0, -0.27)) - 0.12, segment(q, vec2(0.0, -0.3), vec2(0.0, -0.56), 0.055));
    c = over(c, vec3(0.35, 0.22, 0.1), fill(hole));
    return c;
}

vec4 camera(vec2 q) {
    float body = box(q - vec2(-0.16, 0.0), vec2(0.56, 0.42), 0.14);
    float t = clamp((q.x - 0.42) / 0.42, 0.0, 1.0);
    float lens = max(max(0.42 - q.x, q.x - 0.84), abs(q.y) - mix(0.14, 0.4, t));
    return vec4(1.0, 1.0, 1.0, fill(min(body, lens)));
}

// The signed distance to a five-pointed star of outer radius r, point up (the inner radius is
// r * 0.45, the usual look of a rating star).
float star5(vec2 p, float r) {
    const float an = 3.14159265 / 5.0;
    const float m = 2.5;
    float bn = mod(atan(p.x, p.y), 2.0 * an) - an;
    p = length(p) * vec2(cos(bn), abs(sin(bn)));
    float en = 3.14159265 / m;
    vec2 acs = vec2(cos(an), sin(an));
    vec2 ecs = vec2(cos(en), sin(en));
    p -= r * acs;
    p += ecs * clamp(-dot(p, ecs), 0.0, r * acs.y / ecs.y);
    return length(p) * sign(p.x);
}

vec4 star(vec2 q, bool filled) {
    float d = star5(q - vec2(0.0, -0.06), 0.92);
    vec4 c = vec4(0.0);
    if (filled) {
        c = over(c, vec3(0.55, 0.3, 0.05), fill(d));
        c = over(c, vec3(1.0, 0.83, 0.3), fill(d + 0.09));
        return c;
    }
    c = over(c, vec3(0.0), 0.35 * fill(d));
    c = over(c, vec3(1.0, 0.96, 0.9), fill(abs(d + 0.05) - 0.05));
    return c;
}

vec4 closeMark(vec2 q) {
    float d = min(segment(q, vec2(-0.52), vec2(0.52), 0.13), segment(q, vec2(-0.52, 0.52), vec2(0.52, -0.52), 0.13));
    return vec4(1.0, 1.0, 1.0, fill(d));
}

vec4 play(vec2 q) {
    vec2 p = q - vec2(0.08, 0.0);
    float d = max(-0.45 - p.x, max(dot(p, normalize(vec2(0.5, 0.866))) - 0.3, dot(p, normalize(vec2(0.5, -0.866))) - 0.3));
    return vec4(1.0, 1.0, 1.0, fill(d - 0.04) );
}

// A skin's landscape: ground, a track of path tiles with rails, a gold bar and two pieces of scenery.
vec4 thumbnail(vec2 p, vec2 halfSize, float radius) {
    float outer = box(p, halfSize, radius);
    vec2 q = p / halfSize.y;
    float aaq = aa / halfSize.y;
    vec3 ground = vColor.rgb, path = vColorB.rgb, scenery = vColorC.rgb;
    vec3 c = ground;
    float band = abs(q.x) - 0.34;
    float tileRow = abs(fract(q.y * 1.25 + 0.5) - 0.5) / 1.25;
    c = mix(c, path, clamp(0.5 - band / aaq, 0.0, 1.0));
    c = mix(c, path * 0.78, clamp(0.5 - (tileRow - 0.03) / aaq, 0.0, 1.0) * step(band, 0.0));
    float sleepers = abs(fract(q.y * 3.0) - 0.5) / 3.0;
    c = mix(c, vec3(0.43, 0.29, 0.18), clamp(0.5 - max(sleepers - 0.045, abs(q.x) - 0.24) / aaq, 0.0, 1.0));
    c = mix(c, vec3(0.62, 0.65, 0.69), clamp(0.5 - (abs(abs(q.x) - 0.14) - 0.03) / aaq, 0.0, 1.0));
    c = mix(c, vec3(1.0, 0.8, 0.25), clamp(0.5 - box(q - vec2(0.0, 0.05), vec2(0.17, 0.09), 0.03) / aaq, 0.0, 1.0));
    for (int i = 0; i < 2; ++i) {
        vec2 at = i == 0 ? vec2(-0.78, 0.42) : vec2(0.8, -0.38);
        float trunk = box(q - at - vec2(0.0, -0.24), vec2(0.05, 0.12), 0.02);
        c = mix(c, vec3(0.42, 0.28, 0.17), clamp(0.5 - trunk / aaq, 0.0, 1.0));
        float crown = length((q - at) * vec2(1.0, 1.1)) - 0.27;
        c = mix(c, scenery * (1.0 + 0.25 * clamp((q.y - at.y) * 2.0, -1.0, 1.0)), clamp(0.5 - crown / aaq, 0.0, 1.0));
    }
    return vec4(c, fill(outer));
}

void main() {
    int shape = int(vShape.x + 0.5);
    float radius = vShape.y;
    vec2 size = vShape.zw;
    vec2 halfSize = size * 0.5;
    vec2 p = (vUv - 0.5) * size;  // pixels from the quad's centre
    aa = 1.0;
    vec4 c = vec4(0.0);
    if (shape == 0) {
        c = vec4(1.0, 1.0, 1.0, fill(box(p, halfSize, radius)));
    } else if (shape == 1) {
        float lip = min(size.y * 0.1, 10.0);
        float outer = box(p, halfSize, radius);
        float face = box(p - vec2(0.0, lip * 0.5), halfSize - vec2(0.0, lip * 0.5), radius);
        float light = 1.0 + 0.13 * clamp(p.y / halfSize.y, -1.0, 1.0);
        vec3 rim = vec3(0.70);
        vec3 top = vec3(light) + 0.16 * clamp(1.0 - abs(face + 3.0) / 2.5, 0.0, 1.0) * step(0.0, p.y);
        c = vec4(mix(rim, top, fill(face)), fill(outer));
    } else if (shape == 2) {
        c = vec4(1.0, 1.0, 1.0, texture(uAtlas, vUv).r);
    } else if (shape == 3) {
        float a = 0.0;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y) a += glyphTexel(vUv + vec2(float(x), float(y)) * uAtlasTexel * 1.3);
        c = vec4(1.0, 1.0, 1.0, min(a / 6.0, 1.0));
    } else if (shape == 20) {
        // Half a screen pixel either side of the edge, however far the glyph is scaled.
        float v = texture(uAtlas, vUv).r;
        float w = max(fwidth(v) * 0.7, 1e-3);
        c = vec4(1.0, 1.0, 1.0, smoothstep(0.5 - w, 0.5 + w, v));
    } else if (shape == 22) {
        // The glyph grown by vColorB.x texels: its coverage's largest value on two rings round the pixel.
        float r = vColorB.x;
        float a = glyphTexel(vUv);
        for (int i = 0; i < 12; ++i) {
            vec2 d = vec2(cos(float(i) * 0.5236), sin(float(i) * 0.5236)) * r * uAtlasTexel;
            a = max(a, max(glyphTexel(vUv + d), glyphTexel(vUv + d * 0.5)));
        }
        c = vec4(1.0, 1.0, 1.0, clamp(a * 1.6, 0.0, 1.0));
    } else if (shape == 23) {
        // Edged where the distance field falls to vColorB.x, outside the glyph's own edge at 0.5.
        float v = texture(uAtlas, vUv).r;
        float w = max(fwidth(v) * 0.7, 1e-3);
        c = vec4(1.0, 1.0, 1.0, smoothstep(vColorB.x - w, vColorB.x + w, v));
    } else if (shape == 21) {
        c = vec4(1.0, 1.0, 1.0, smoothstep(0.28, 0.56, texture(uAtlas, vUv).r));
    } else if (shape == 4) {
        float blur = vColorB.x;
        float d = box(p, halfSize - blur, radius);
        c = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(-blur, blur, d));
    } else if (shape == 5) {
        float thickness = vColorB.x;
        c = vec4(1.0, 1.0, 1.0, fill(abs(box(p, halfSize - thickness * 0.5, radius)) - thickness * 0.5));
    } else if (shape == 19) {
        vec2 d = (vUv - 0.5) * vec2(1.0, size.y / size.x) * 2.0;
        c = vec4(1.0, 1.0, 1.0, smoothstep(0.75, 2.1, length(d)));
    } else if (shape == 15) {
        c = vec4(1.0, 1.0, 1.0, smoothstep(1.0, 0.0, vUv.y));
    } else if (shape == 16) {
        c = thumbnail(p, halfSize, radius);
        outColor = vec4(c.rgb, c.a * vColor.a);
        return;
    } else if (shape == 17) {
        c = texture(uImage, vUv);
        c.a *= fill(box(p, halfSize, radius));
    } else {
        float side = min(size.x, size.y);
        vec2 q = p / (side * 0.5);
        aa = 2.0 / side;
        if (shape == 6) c = coin(q);
        else if (shape == 7) c = bag(q);
        else if (shape == 8) c = sound(q, true);
        else if (shape == 9) c = sound(q, false);
        else if (shape == 10) c = vibration(q, true);
        else if (shape == 11) c = vibration(q, false);
        else if (shape == 12) c = padlock(q);
        else if (shape == 13) c = camera(q);
        else if (shape == 14) c = closeMark(q);
        else if (shape == 18) c = play(q);
        else if (shape == 24) c = star(q, true);
        else if (shape == 25) c = star(q, false);
    }
    outColor = vec4(c.rgb * vColor.rgb, c.a * vColor.a);
})";

}  // namespace Kelvane::App
