// A photo's puzzle. The share _Filled of its _NumberOfPolygons pieces has its colour; the rest is faint.
//! smooth-edges

uniform float _Filled;
uniform float _NumberOfPolygons;

VARYING vec4 v_color;

#ifdef VERTEX
const float FAINT = 0.2;

void main() {
    v_color = vec4(a_color.rgb, a_normal.x <= _Filled * _NumberOfPolygons ? 1.0 : FAINT);
    gl_Position = ToClip(a_world);
}
#else
void main() {
    o_color = v_color;
}
#endif
