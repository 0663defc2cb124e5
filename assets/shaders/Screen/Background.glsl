// The soft gradient behind every screen, between the dark theme (_LightMode 0) and the light one (1). Its
// colours are the game's own: the bars around the screen read them here, to continue it. With ON_SCREEN it
// paints the part of the gradient where it lies on the screen, whatever its own texture coordinates.
//! solid
//! keywords ON_SCREEN
//! default _LightTop #FBF7F1
//! default _LightBottom #EDE6E2
//! default _DarkTop #252C48
//! default _DarkBottom #141827

uniform float _LightMode;
uniform vec3 _LightTop;
uniform vec3 _LightBottom;
uniform vec3 _DarkTop;
uniform vec3 _DarkBottom;

VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    vec3 top = mix(_DarkTop, _LightTop, _LightMode);
    vec3 bottom = mix(_DarkBottom, _LightBottom, _LightMode);
    gl_Position = ToClip(a_world);
    float along = a_uv.y;
#ifdef ON_SCREEN
    along = gl_Position.y / gl_Position.w * 0.5 + 0.5;
#endif
    v_color = vec4(mix(bottom, top, along), a_color.a);
}
#else
void main() {
    // A faint checker hides the bands of so slow a gradient.
    float dither = (fract(dot(gl_FragCoord.xy, vec2(0.75, 0.5))) - 0.5) / 255.0;
    o_color = vec4(v_color.rgb + dither, v_color.a);
}
#endif
