// Text in its vertex colours, faded by _AlphaColor. A glyph's normal holds the direction from its centre
// to the corner, and in z its place in the line. With ALPHASCALEFX the glyphs swell as they fade; with
// ALPHAARISESCALEFX they also appear one after another, rising into place.
//! keywords ALPHASCALEFX ALPHAARISESCALEFX
//! default _AlphaColor 1

uniform sampler2D _MainTex;
uniform float _AlphaColor;

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
const float SWELL = 14.0;
const float RISE = 30.0;
const float LAG_PER_GLYPH = 0.06;

void main() {
    float alpha = _AlphaColor;
    vec2 shift = vec2(0.0);
#if defined(ALPHAARISESCALEFX)
    float lag = min(a_normal.z * LAG_PER_GLYPH, 0.8);
    alpha = clamp((alpha - lag) / (1.0 - lag), 0.0, 1.0);
    shift = (a_normal.xy * SWELL - vec2(0.0, RISE)) * (1.0 - alpha);
#elif defined(ALPHASCALEFX)
    shift = a_normal.xy * SWELL * (1.0 - alpha);
#endif
    v_uv = a_uv;
    v_color = vec4(a_color.rgb, a_color.a * alpha);
    gl_Position = ToClip(a_world + ToWorld(shift));
}
#else
void main() {
    o_color = vec4(v_color.rgb, v_color.a * GlyphCoverage(_MainTex, v_uv));
}
#endif
