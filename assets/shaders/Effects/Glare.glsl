// White light over a shape whose texture coordinates span its bounding box: a slanted band, which is out of
// sight at an _Offset of 1 or -1, and an even _Shine.
//! smooth-edges
//! default _Offset -1

uniform float _Offset;
uniform float _Shine;

VARYING float v_across;

#ifdef VERTEX
void main() {
    v_across = (a_uv.y - a_uv.x) * 0.7;
    gl_Position = ToClip(a_world);
}
#else
void main() {
    float band = 1.0 - smoothstep(0.05, 0.3, abs(v_across - _Offset));
    o_color = vec4(1.0, 1.0, 1.0, min(0.8 * band + 0.5 * _Shine, 1.0));
}
#endif
