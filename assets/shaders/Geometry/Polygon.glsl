// A loose piece. Vertices from index 3 on are its outline, and move along their UV.
//! smooth-edges
//! solid
//! keywords DRAW_SHADOW
//! underlay DRAW_SHADOW

VARYING vec4 v_color;

#ifdef VERTEX
const float OUTLINE_WIDTH = 1.5;
// Only the dark theme has outlines.
const vec3 DARK_BACKGROUND = vec3(0.11, 0.13, 0.21);
// Keeps the outline of a needle-sharp corner from shooting far out.
const float LONGEST_MITER = 4.0;

void main() {
    vec2 position = a_world;
    v_color = a_color;
    if (a_index >= 3.0) {
        position += ToWorld(a_uv * OUTLINE_WIDTH * min(1.0, LONGEST_MITER / max(length(a_uv), 1.0)));
        v_color.rgb = mix(DARK_BACKGROUND, a_color.rgb, 0.4);
    }
#ifdef UNDERLAY
    position += vec2(6.0, -10.0);
    v_color = vec4(0.0, 0.0, 0.0, 0.12 * v_color.a);
#endif
    gl_Position = ToClip(position);
}
#else
void main() {
    o_color = v_color;
}
#endif
