// An artwork as one picture. A vertex's normal y is its piece's fill, and its UV the piece's incentre.
// Loose pieces are pale. A wave of radius _Progress spreads from _Source: pieces glint and shrink a little
// as it passes, and have their colour behind it.
//! smooth-edges
//! solid
//! default _Source -10000 -10000 0 0

uniform vec4 _Source;
uniform float _Progress;
uniform float _LightMode;

VARYING vec4 v_color;

#ifdef VERTEX
const float WAVE_WIDTH = 300.0;

void main() {
    float phase = clamp((_Progress - distance(a_uv, _Source.xy)) / WAVE_WIDTH, 0.0, 1.0);
    // The wave dies down before its last radius, which stays in the material.
    float crest = 4.0 * phase * (1.0 - phase) * (1.0 - smoothstep(950.0, 1200.0, _Progress));

    float grey = dot(a_color.rgb, vec3(0.3, 0.59, 0.11));
    vec3 pale = mix(vec3(0.16, 0.19, 0.29), vec3(0.80, 0.79, 0.80), _LightMode) + 0.14 * grey;
    vec3 color = mix(pale, a_color.rgb, max(a_normal.y, smoothstep(0.0, 0.5, phase)));

    v_color = vec4(mix(color, vec3(1.0), 0.35 * crest), a_color.a);
    gl_Position = ToClip(a_world + ToWorld((a_uv - a_position.xy) * 0.14 * crest * crest));
}
#else
void main() {
    o_color = v_color;
}
#endif
