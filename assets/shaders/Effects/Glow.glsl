// An even light of _Color over a shape. Its strength, _Alpha, may dip below 0.
//! smooth-edges
//! default _Color 1 1 1 0.6

uniform vec4 _Color;
uniform float _Alpha;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(a_world);
}
#else
void main() {
    o_color = vec4(_Color.rgb, _Color.a * clamp(_Alpha, 0.0, 1.0));
}
#endif
