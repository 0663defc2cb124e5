// The soft gradient behind every screen, between the dark theme (_LightMode 0) and the light one (1).
//! solid

uniform float _LightMode;

VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    vec3 top = mix(vec3(0x25, 0x2C, 0x48), vec3(0xFB, 0xF7, 0xF1), _LightMode);
    vec3 bottom = mix(vec3(0x14, 0x18, 0x27), vec3(0xED, 0xE6, 0xE2), _LightMode);
    v_color = vec4(mix(bottom, top, a_uv.y) / 255.0, a_color.a);
    gl_Position = ToClip(a_world);
}
#else
void main() {
    // A faint checker hides the bands of so slow a gradient.
    float dither = (fract(dot(gl_FragCoord.xy, vec2(0.75, 0.5))) - 0.5) / 255.0;
    o_color = vec4(v_color.rgb + dither, v_color.a);
}
#endif
