// An even light of _Color over a shape. Its strength, _Alpha, may dip below 0.
//! smooth-edges
//! coverage
//! default _Color 1 1 1 0.6

uniform vec4 _Color;
uniform float _Alpha;

VARYING vec3 v_sides;

#ifdef VERTEX
void main() {
#ifdef COVERAGE
    gl_Position = ToClip(SmoothCorner(a_world, a_index, v_sides));
#else
    gl_Position = ToClip(a_world);
#endif
}
#else
void main() {
    o_color = vec4(_Color.rgb, _Color.a * clamp(_Alpha, 0.0, 1.0));
#ifdef COVERAGE
    o_color.a *= SmoothCoverage(v_sides);
#endif
}
#endif
