// A loose piece. Vertices from index 3 on are its outline, and move along their UV. By coverage, a face
// smooths the edges its tangents give, and an outline its outer rim.
//! smooth-edges
//! solid
//! coverage
//! keywords DRAW_SHADOW
//! underlay DRAW_SHADOW

VARYING vec4 v_color;
VARYING vec3 v_sides;

#ifdef VERTEX
const float OUTLINE_WIDTH = 1.5;
// Only the dark theme has outlines.
const vec3 DARK_BACKGROUND = vec3(0.11, 0.13, 0.21);
// Keeps the outline of a needle-sharp corner from shooting far out.
const float LONGEST_MITER = 4.0;

void main() {
#ifdef COVERAGE
    vec2 position = SmoothCorner(a_world, a_index, v_sides);
#else
    vec2 position = a_world;
    v_sides = vec3(1e4);
#endif
    v_color = a_color;
    if (a_index >= 3.0) {
        float miter = min(1.0, LONGEST_MITER / max(length(a_uv), 1.0));
        float width = OUTLINE_WIDTH;
#ifdef COVERAGE
        // The rim's vertices go out by a further pixel, over which the outline fades.
        float scale = min(length(a_axes.xy), length(a_axes.zw));
        float reach = scale > 0.0 ? _PixelSize / scale : 0.0;
        bool isRim = dot(a_uv, a_uv) > 0.0;
        width += isRim ? reach : 0.0;
        v_sides.x = (isRim ? -reach : OUTLINE_WIDTH) * miter;
#endif
        position += ToWorld(a_uv * width * miter);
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
#ifdef COVERAGE
    o_color = vec4(v_color.rgb, v_color.a * SmoothCoverage(v_sides));
#else
    o_color = v_color;
#endif
}
#endif
