// GLSL 3.30 sources of the renderer's programs.
#pragma once

namespace engine::gl::shaders {

// Lit surfaces: Lambert diffuse plus a Blinn-Phong highlight from up to 8 lights, ambient,
// emission and fog. Light falloff follows engine/render/LightModel.h.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPos;
uniform int u_fogMode;     // 0 none, 1 linear, 2 exp, 3 exp squared
uniform vec3 u_fogParams;  // density, start, end
out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_localPos;
out float v_visible;       // 1 clear of fog, 0 all fog

// Per vertex: fog changes slowly across a surface.
float Visibility(float distance) {
    if (u_fogMode == 1) {
        float span = u_fogParams.z - u_fogParams.y;
        return span > 0.0 ? (u_fogParams.z - distance) / span
                           : (distance < u_fogParams.z ? 1.0 : 0.0);
    }
    if (u_fogMode == 2) return exp(-u_fogParams.x * distance);
    if (u_fogMode == 3) {
        float d = u_fogParams.x * distance;
        return exp(-d * d);
    }
    return 1.0;
}

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_localPos = a_position;
    v_visible = Visibility(length(u_cameraPos - world.xyz));
    gl_Position = u_viewProjection * world;
}
)";

// Compiled once per light count (LIGHT_COUNT, 0 to 8) so that the light loop unrolls with
// constant indices, with DISSOLVE defined for materials whose "_cutoff" is above 0 (a shader
// that may discard loses the early depth test, which software renderers lean on; the edge
// of the cut glows so that a dissolve reads at a glance) and with
// PATTERN (0 none, 1 tiles, 2 planks, 3 panels) for the world-space surface pattern.
// The lighting is branch-free: a software renderer runs both sides of a branch anyway.
// Every colour uniform arrives in linear light; the result leaves through a tone curve and
// the display's gamma, so dim scenes keep their shadows readable instead of crushing them.
inline constexpr const char* kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_localPos;
in float v_visible;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_ambient;        // from above (and everywhere when flat)
uniform vec3 u_ambientGround;  // from below
uniform float u_exposure;
uniform vec3 u_cameraPos;
uniform float u_gloss;
uniform float u_cutoff;
uniform vec2 u_pattern;        // x: metres per repeat, y: strength
#if LIGHT_COUNT > 0
// A directional light comes as a point light very far away along its beam, with no falloff.
uniform vec4 u_lightPosition[LIGHT_COUNT];   // xyz
uniform vec4 u_lightDirection[LIGHT_COUNT];  // xyz: where it shines; w: 1 / range^2
uniform vec4 u_lightColor[LIGHT_COUNT];      // rgb: colour times intensity
uniform vec4 u_lightCone[LIGHT_COUNT];       // x: cos of the cone's edge; y: 1 / soft width
#endif
uniform vec3 u_fogColor;
out vec4 o_color;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// Value noise in 0..1: the dissolve pattern that "_cutoff" eats into.
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

#if PATTERN > 0
// 0 on a seam of width w at either edge of a repeat, 1 inside it.
float Inside(float f, float w) { return smoothstep(0.0, w, f) * smoothstep(0.0, w, 1.0 - f); }

// The plane the surface mostly faces, in world metres divided by the repeat.
vec2 PlaneCoords(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec2 uv = a.y > max(a.x, a.z) ? p.xz : (a.x > a.z ? p.zy : p.xy);
    return uv / max(u_pattern.x, 0.01);
}

// How much light the pattern lets the albedo keep at this point (about 0.4 to 1.1).
float PatternShade(vec3 p, vec3 n) {
    vec2 uv = PlaneCoords(p, n);
#if PATTERN == 1
    vec2 f = fract(uv);
    float tone = 0.88 + 0.22 * Hash(vec3(floor(uv), 1.0));
    return mix(0.45, tone, Inside(f.x, 0.035) * Inside(f.y, 0.035));
#elif PATTERN == 2
    float row = floor(uv.y);
    float along = uv.x * 0.25 + Hash(vec3(row, 7.0, 1.0));
    float tone = 0.8 + 0.3 * Hash(vec3(row, floor(along), 2.0));
    float grain = 0.93 + 0.07 * sin(uv.x * 11.0 + sin(uv.y * 19.0 + row) * 2.5);
    return mix(0.4, tone * grain, Inside(fract(along), 0.012) * Inside(fract(uv.y), 0.04));
#else
    vec2 f = fract(uv);
    float edge = Inside(f.x, 0.025) * Inside(f.y, 0.025);
    float border = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
    float inset = 0.9 + 0.12 * smoothstep(0.05, 0.08, border);
    return mix(0.5, inset, edge);
#endif
}
#endif

// Linear below the knee, then a shoulder that meets white smoothly instead of clipping
// hard: a lit colour keeps its value, hot spots roll off. The shoulder is a quadratic whose
// slope is 1 at the knee and 0 at white (reached at 2 - knee).
vec3 ToneCurve(vec3 x) {
    const float knee = 0.85;
    const float white = 2.0 - knee;
    vec3 y = clamp((x - knee) / (white - knee), 0.0, 1.0);
    vec3 shoulder = knee + (1.0 - knee) * (1.0 - (1.0 - y) * (1.0 - y));
    return mix(x, shoulder, step(knee, x));
}

void main() {
#ifdef DISSOLVE
    // How far this point stands above the cut: the edge being eaten away glows.
    float uncut = Noise(v_localPos * 6.0) - u_cutoff;
    if (uncut < 0.0) discard;
    float dissolveRim = 1.0 - smoothstep(0.0, 0.07, uncut);
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = u_color.rgb;
#if PATTERN > 0
    albedo *= mix(1.0, PatternShade(v_worldPos, n), u_pattern.y);
#endif
    vec3 diffuse = mix(u_ambientGround, u_ambient, n.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
#if LIGHT_COUNT > 0
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
    float shininess = mix(4.0, 128.0, u_gloss);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 d = u_lightPosition[i].xyz - v_worldPos;
        float distance2 = dot(d, d);
        vec3 toLight = d * inversesqrt(max(distance2, 1e-8));
        float x = clamp(1.0 - distance2 * u_lightDirection[i].w, 0.0, 1.0);
        float t = clamp((dot(-toLight, u_lightDirection[i].xyz) - u_lightCone[i].x) *
                        u_lightCone[i].y, 0.0, 1.0);
        float attenuation = x * x * t * t * (3.0 - 2.0 * t);
        float lambert = max(dot(n, toLight), 0.0);
        diffuse += u_lightColor[i].rgb * (lambert * attenuation);
        vec3 h = normalize(toLight + toEye);
        float facing = lambert > 0.0 ? attenuation : 0.0;
        // Schlick's stand-in for pow(c, shininess): one division instead of log and exp.
        float c = max(dot(n, h), 0.0);
        float highlight = c / (shininess - shininess * c + c);
        specular += u_lightColor[i].rgb * (highlight * facing);
    }
    specular *= u_gloss * 0.5;
#endif
    float visible = clamp(v_visible, 0.0, 1.0);
    vec3 color = mix(u_fogColor, albedo * diffuse + specular, visible);
    // Glowing surfaces (lamps, screens, buttons) cut through the fog more than lit ones.
    color += u_emission * mix(0.5, 1.0, visible);
#ifdef DISSOLVE
    color += vec3(1.4, 1.0, 0.55) * dissolveRim;
#endif
    color = ToneCurve(color * u_exposure);
    // Gamma 2 (a square root): close to a screen's 2.2 and far cheaper than pow on a software
    // renderer, where this runs for every pixel.
    o_color = vec4(sqrt(color), u_color.a);
}
)";

// Unlit coloured geometry in world space: particles (round) and lines (solid).
inline constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// For round shapes, alpha depends on the distance from the quad's centre: full up to 0.35, half at
// 0.425 and zero from 0.5, which is where the circle touches the middle of each edge. The corners,
// at about 0.71, vanish. With u_round at 0 the coordinates have no effect and the quad stays
// solid. Fragments without alpha are discarded, which spares blending them. Colour is not
// multiplied by alpha here, because the blend function set in DrawView does that, and it is
// written without the lit shader's tone curve or gamma, so it appears as given.
inline constexpr const char* kUnlitFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform int u_round;
out vec4 o_color;
void main() {
    float alpha = v_color.a;
    if (u_round != 0) alpha *= 1.0 - smoothstep(0.35, 0.5, length(v_uv - vec2(0.5)));
    if (alpha <= 0.0) discard;
    o_color = vec4(v_color.rgb, alpha);
}
)";

// UI draw lists: 2D pixels from the top-left, a texture and a vertex colour.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Multiplies the two inputs channel by channel, so one program serves both text and plain shapes.
// A white texel leaves the vertex colour as it is, which is how solid fills work: their vertices
// point at a white spot of the texture. On a glyph's edge, a texel of (1, 1, 1, 0.25) turns the
// vertex colour (1, 0.5, 0, 1) into (1, 0.5, 0, 0.25), so only the coverage changes. Alpha is not
// multiplied into the colour, so the blend function has to do it. No gamma is applied either, so
// colours are written as the draw list gives them.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace engine::gl::shaders
