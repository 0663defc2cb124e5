// Outlines and numbers. A line has its UV beyond 1 and widens along its normal; a digit takes its shape from
// the texture, and is hidden by a UV below 0.
//! smooth-edges
//! default _LineWidth 1

uniform float _LineWidth;
uniform sampler2D _MainTex;

VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_color = a_uv.x < 0.0 ? vec4(0.0) : a_color;
    v_uv = max(a_uv, 0.0);
    gl_Position = ToClip(a_world + ToWorld(a_normal.xy * _LineWidth));
}
#else
void main() {
    float glyph = texture(_MainTex, v_uv).a;
    o_color = vec4(v_color.rgb, v_color.a * (v_uv.x > 1.5 ? 1.0 : glyph));
}
#endif
