// For unindexed triangles: each turns from faint to solid in its turn, as _Filled goes from 0 to 1.
//! smooth-edges

uniform float _Filled;
uniform float _NumberOfPolygons;

VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    float fill = clamp(_Filled * _NumberOfPolygons - floor((a_index + 0.5) / 3.0), 0.0, 1.0);
    v_color = vec4(a_color.rgb, a_color.a * mix(0.2, 1.0, fill));
    gl_Position = ToClip(a_world);
}
#else
void main() {
    o_color = v_color;
}
#endif
