// A texture, tinted by the vertex colour and by _Color.
//! blend premultiplied
//! default _Color 1 1 1 1

uniform sampler2D _MainTex;
uniform vec4 _MainTexPlacement;
uniform vec4 _Color;

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_uv = a_uv * _MainTexPlacement.xy + _MainTexPlacement.zw;
    v_color = Premultiply(a_color * _Color);
    gl_Position = ToClip(a_world);
}
#else
void main() {
    o_color = texture(_MainTex, v_uv) * v_color;
}
#endif
