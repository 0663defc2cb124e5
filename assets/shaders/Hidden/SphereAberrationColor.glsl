// Shows a picture with red and blue pulled apart, the more the further from _Center, tinted by the vertex
// colour. It stays transparent where the picture was.
//! blend premultiplied

uniform sampler2D _MainTex;
uniform float _ChromaticAberration;
uniform vec2 _Center;
uniform float _LightMode;

VARYING vec2 v_uv;
VARYING vec2 v_shift;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_uv = a_uv;
    v_shift = (a_uv - _Center) * _ChromaticAberration * 0.25;
    v_color = Premultiply(a_color);
    gl_Position = ToClip(a_world);
}
#else
void main() {
    vec4 red = texture(_MainTex, v_uv + v_shift);
    // Filtered like the others, for a window that has more pixels than the picture.
    vec4 green = texture(_MainTex, v_uv);
    vec4 blue = texture(_MainTex, v_uv - v_shift);
    vec3 cover = vec3(red.a, green.a, blue.a);
    float alpha = max(cover.r, max(cover.g, cover.b));
    // One alpha serves three channels, so a channel that covers less is topped up with the background's tone.
    o_color = vec4(vec3(red.r, green.g, blue.b) + (alpha - cover) * mix(0.14, 0.94, _LightMode), alpha) * v_color;
}
#endif
