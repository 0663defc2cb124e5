// For lines and trails, which it smooths by itself. The UV is a vector from the middle of the band, of
// length 1 at its edge; the normal leads outwards, to make room for the fade.
//! default _Color 1 1 1 1

uniform vec4 _Color;

VARYING vec2 v_offset;
VARYING float v_halfWidth;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    vec2 outwards = ToWorld(a_normal.xy);
    float unitInPixels = length(outwards) / max(length(a_normal.xy), 1e-6) / _PixelSize;
    v_halfWidth = a_normal.z * unitInPixels;
    v_offset = a_uv * (v_halfWidth + 1.0);
    v_color = a_color * _Color;
    gl_Position = ToClip(a_world + outwards / max(unitInPixels, 1e-6));
}
#else
void main() {
    float coverage = clamp(v_halfWidth + 0.5 - length(v_offset), 0.0, min(2.0 * v_halfWidth, 1.0));
    o_color = vec4(v_color.rgb, v_color.a * coverage);
}
#endif
