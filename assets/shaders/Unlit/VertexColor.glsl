// Plain triangles: the vertex colour times _Color.
//! smooth-edges
//! solid
//! default _Color 1 1 1 1

uniform vec4 _Color;

VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_color = a_color * _Color;
    gl_Position = ToClip(a_world);
}
#else
void main() {
    o_color = v_color;
}
#endif
